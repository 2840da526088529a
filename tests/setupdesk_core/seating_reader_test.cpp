#include <gtest/gtest.h>

#include "setupdesk/core/seating_config.h"
#include "setupdesk/core/weight_balance.h"
#include "test_support.h"

namespace setupdesk {
namespace {

using test::AircraftTree;
using test::WriteFileBytes;

class SeatingReader : public ::testing::Test {
 protected:
  LoadState Read(const std::string& body) {
    WriteFileBytes(tree_.Program() / "Seating.cfg", "[Aircraft.0]\r\n" + body);
    return ReadOnly();
  }
  LoadState ReadOnly() {
    LoadState s = MakeLoadState(tree_.Program(), false);
    result_ = ReadSeatingConfig(s);
    return s;
  }
  AircraftTree tree_{false};
  SeatingReadResult result_;
};

TEST_F(SeatingReader, ReadsTheSampleAircraft) {
  tree_.InstallFixtures();
  LoadState s = ReadOnly();
  EXPECT_TRUE(result_.found);
  EXPECT_EQ(s.backgroundName, "SeatMap");
  EXPECT_EQ(s.maxGrossWeight, 412000);
  EXPECT_EQ(s.passengerWeight, 170);
  EXPECT_EQ(s.highestSeat, 263);
  ASSERT_EQ(s.seats.size(), 264u);
  EXPECT_EQ(s.seats[0].seatType, 0);
  EXPECT_EQ(s.seats[0].x, 112);
  EXPECT_EQ(s.seats[0].y, 34);
  EXPECT_EQ(s.seats[263].seatType, 3);
  EXPECT_EQ(s.seats[5].width, 10);
  EXPECT_EQ(s.seats[5].height, 10);
  EXPECT_EQ(s.seatResetWeights[0], 170);
  EXPECT_EQ(s.highestHold, 4);
  EXPECT_EQ(s.holds[1].capacity, 15946);
  EXPECT_EQ(s.holds[1].stationText, "22.00, 0.0, -5.0, Forward Cargo 2");
  EXPECT_EQ(s.holds[4].resetWeight, 1200);
  // The stored "Long Haul Flight" is chosen, with its preset weights and fuel.
  EXPECT_EQ(s.selectedConfiguration, 2);
  EXPECT_EQ(s.dryOperatingWeight, 197000);
  EXPECT_EQ(s.fuelBar, 125000);
  EXPECT_FLOAT_EQ(s.proposedFuel, 125000);
}

struct MalformedCase {
  const char* name;
  const char* body;
  int highestSeat;
  int highestHold;
  int selected;
  int passengerWeight;
};

class SeatingMalformed : public SeatingReader, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(SeatingMalformed, GivesTheDocumentedResult) {
  const MalformedCase& c = GetParam();
  LoadState s = Read(c.body);
  EXPECT_EQ(s.highestSeat, c.highestSeat);
  EXPECT_EQ(s.seats.size(), static_cast<size_t>(c.highestSeat) + 1);
  EXPECT_EQ(s.seatResetWeights.size(), s.seats.size());
  EXPECT_EQ(s.highestHold, c.highestHold);
  EXPECT_EQ(s.holds.size(), static_cast<size_t>(kHoldCount));
  EXPECT_EQ(s.selectedConfiguration, c.selected);
  EXPECT_EQ(s.passengerWeight, c.passengerWeight);
  RecalculateLoad(s);  // must hold with any of these files
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeatingMalformed,
    ::testing::Values(
        MalformedCase{"TooManySeats", "numberSeats=400\r\nConfigurationCurrent=1\r\n", 299, 0, 1, 0},
        MalformedCase{"TooManyHolds", "numberCargo=7\r\nConfigurationCurrent=1\r\n", 0, 4, 1, 0},
        MalformedCase{"FewerHolds", "numberCargo=2\r\nConfigurationCurrent=1\r\n", 0, 2, 1, 0},
        MalformedCase{"NegativeCounts", "numberSeats=-5\r\nnumberCargo=-1\r\nConfigurationCurrent=1\r\n", 0, 0, 1, 0},
        MalformedCase{"UnknownConfiguration", "ConfigurationCurrent=5\r\n", 0, 0, 2, 0},
        MalformedCase{"NoConfiguration", "ConfigurationCurrent=-1\r\n", 0, 0, -1, 0},
        MalformedCase{"Int16Overflow", "PassengerWeight=40000\r\nnumberSeats=40000\r\nConfigurationCurrent=1\r\n", 0, 0, 1, 0},
        MalformedCase{"PassengerWeight", "PassengerWeight=185\r\nnumberSeats=9\r\nConfigurationCurrent=1\r\n", 9, 0, 1, 185}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SeatingReader, MissingFileGivesOneSeatOneHoldAndEmpty) {
  LoadState s = ReadOnly();
  EXPECT_FALSE(result_.found);
  EXPECT_EQ(s.maxGrossWeight, 0);
  EXPECT_EQ(s.seats.size(), 1u);
  EXPECT_EQ(s.seats[0].x, 0);
  EXPECT_EQ(s.highestHold, 0);
  EXPECT_EQ(s.holds[0].capacity, 0);
  EXPECT_EQ(s.selectedConfiguration, 0);
  EXPECT_EQ(s.dryOperatingWeight, 192000);
  EXPECT_FALSE(s.generatorEnabled);
}

TEST_F(SeatingReader, SeatTextsKeepUnconvertibleCoordinatesAtZero) {
  struct Case {
    const char* text;
    int16_t type, x, y;
  };
  const Case cases[] = {{"3,,5", 3, 5, 0},  {"a, b,,c", 0, 0, 0}, {"7,12", 7, 12, 0},
                        {" 2 , 30 , 40 ", 2, 30, 40}, {"1,99999,5", 1, 0, 5}, {"", 0, 0, 0}};
  std::string body = "numberSeats=5\r\nConfigurationCurrent=1\r\n";
  for (int i = 0; i < 6; ++i) body += "seat." + std::to_string(i) + "=" + cases[i].text + "\r\n";
  LoadState s = Read(body);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(cases[i].text);
    EXPECT_EQ(s.seats[static_cast<size_t>(i)].seatType, cases[i].type);
    EXPECT_EQ(s.seats[static_cast<size_t>(i)].x, cases[i].x);
    EXPECT_EQ(s.seats[static_cast<size_t>(i)].y, cases[i].y);
    EXPECT_EQ(s.seats[static_cast<size_t>(i)].width, 10);
  }
}

TEST_F(SeatingReader, BackgroundMustBeAPlainFileName) {
  for (const char* bad : {"..\\..\\secret", "../x", "sub/SeatMap", ".."}) {
    LoadState s = Read(std::string("background=") + bad + "\r\n");
    EXPECT_TRUE(result_.backgroundRefused) << bad;
    EXPECT_EQ(s.backgroundName, "") << bad;
  }
  LoadState s = Read("background=  SeatMap  \r\n");
  EXPECT_FALSE(result_.backgroundRefused);
  EXPECT_EQ(s.backgroundName, "SeatMap");
}

TEST_F(SeatingReader, HoldValuesAreBoundedAndZeroCapacityShowsNoFill) {
  LoadState s = Read("numberCargo=1\r\ncargoFS.0=" + std::string(300, 's') +
                     "\r\ncargoMax.1=0\r\ncargoCurrent.1=500\r\nConfigurationCurrent=1\r\n");
  EXPECT_EQ(s.holds[0].stationText.size(), 254u);
  EXPECT_EQ(s.holds[1].weight, 500);
  EXPECT_FLOAT_EQ(s.holds[1].fillPercent, 0);
}

TEST_F(SeatingReader, EmptyConfigurationClearsTheStoredLoad) {
  LoadState s = Read("numberSeats=1\r\nseatCurrent.0=170\r\ncargoMax.0=1000\r\ncargoCurrent.0=400\r\n"
                     "ConfigurationCurrent=0\r\n");
  EXPECT_EQ(s.seats[0].weight, 0);
  EXPECT_EQ(s.holds[0].weight, 0);
  EXPECT_EQ(s.cargoTotal, 0);
}

}  // namespace
}  // namespace setupdesk
