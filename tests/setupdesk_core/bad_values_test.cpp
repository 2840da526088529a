// Values from the files that are not what they claim: refused and named, never let
// into the load; station texts without positions; loads kept where stations are.
#include <gtest/gtest.h>

#include "host/win/ini.h"
#include "setupdesk/core/aircraft_config.h"
#include "setupdesk/core/command_messages.h"
#include "setupdesk/core/configurations.h"
#include "setupdesk/core/load_generator.h"
#include "setupdesk/core/load_places.h"
#include "setupdesk/core/program_start.h"
#include "setupdesk/core/save_settings.h"
#include "setupdesk/core/seating_config.h"
#include "setupdesk/core/weight_balance.h"
#include "save_expectations.h"
#include "test_support.h"

namespace setupdesk {
namespace {

namespace fs = std::filesystem;
using test::AircraftTree;
using test::ReadFileBytes;

struct ValueCase {
  const char* line;  // one line of [Aircraft.0]
  const char* problem;
};

class RefusedValue : public ::testing::TestWithParam<ValueCase> {};

// Unreadable weights used to slip in: "1e308" read as 1, "12abc" as 12, and a
// PassengerWeight of 40000 silently became 0 passengers with their baggage.
TEST_P(RefusedValue, IsNamedAndKeepsItsFieldAtZero) {
  AircraftTree tree(false);
  tree.InstallFixtures();
  const auto& c = GetParam();
  const std::string key = std::string(c.line).substr(0, std::string(c.line).find('='));
  std::string text = ReadFileBytes(tree.Program() / "Seating.cfg");
  host::IniFile ini;
  ini.LoadText(text);
  ASSERT_TRUE(ini.Set("Aircraft.0", key, std::string(c.line).substr(key.size() + 1)));
  test::WriteFileBytes(tree.Program() / "Seating.cfg", ini.Text());

  LoadState s = MakeLoadState(tree.Program(), false);
  DiskFileStore store;
  const StartReport start = StartProgram(s, store);
  EXPECT_EQ(start.problems, std::vector<std::string>{c.problem});
  const auto warning = StartupMessage(start.problems);
  ASSERT_TRUE(warning);
  EXPECT_EQ(warning->kind, "warn");
  EXPECT_NE(warning->text.find(c.problem), std::string::npos);
  const SaveReport report = SaveSettings(s, store);
  EXPECT_EQ(report.refused, std::vector<std::string>{c.problem});
}

INSTANTIATE_TEST_SUITE_P(
    Values, RefusedValue,
    ::testing::Values(
        ValueCase{"max_gross_weight=1e308", "Seating.cfg: max_gross_weight=1e308 is not a usable weight."},
        ValueCase{"max_gross_weight=20000000", "Seating.cfg: max_gross_weight=20000000 is not a usable weight."},
        ValueCase{"cargoCurrent.2=nan", "Seating.cfg: cargoCurrent.2=nan is not a usable weight."},
        ValueCase{"cargoMax.3=-15946", "Seating.cfg: cargoMax.3=-15946 is not a usable weight."},
        ValueCase{"seatCurrent.5=12abc", "Seating.cfg: seatCurrent.5=12abc is not a usable weight."},
        ValueCase{"PassengerWeight=40000", "Seating.cfg: PassengerWeight=40000 is not a usable weight."}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(RefusedValues, LeaveTheFieldsAsMissingKeysWould) {
  AircraftTree tree(false);
  tree.InstallFixtures();
  savecheck::ReplaceLine(tree.Program() / "Seating.cfg", "PassengerWeight=170", "PassengerWeight=40000");
  savecheck::ReplaceLine(tree.Program() / "Seating.cfg", "cargoCurrent.2=6000", "cargoCurrent.2=inf");
  LoadState s = MakeLoadState(tree.Program(), false);
  ReadSeatingConfig(s);
  EXPECT_EQ(s.passengerWeight, 0);
  EXPECT_EQ(s.holds[2].weight, 0);
  EXPECT_EQ(s.seatingProblems.size(), 2u);

  // With no passenger weight "full" seats nobody, so it brings no baggage either.
  const int32_t freight = s.cargoTotal;
  ASSERT_TRUE(PressSmallButton(s, "full", [] { return 0.5; }));
  EXPECT_EQ(s.figures.passengerTotal, 0);
  EXPECT_EQ(s.baggageTotal, 0);
  EXPECT_EQ(s.cargoTotal, freight);
}

// A hold station text is three positions and maybe a name.
TEST(StationText, NeedsThreeBoundedPositions) {
  const std::pair<const char*, bool> cases[] = {
      {"38.00, 0.0, -5.0, Forward Cargo 1", true}, {"-18, 0, -5", true},       {"1e7, 0, 0, Far", true},
      {"", false},                                 {"T", false},               {"38.00, 0.0", false},
      {"38.00,, -5.0, Hold", false},               {"nan, 0.0, -5.0", false},  {"1e308, 0, 0", false},
      {"2e7, 0, 0, Far", false},                   {"38 ft, 0.0, -5.0", false}};
  for (const auto& [text, ok] : cases) EXPECT_EQ(IsStationText(text), ok) << text;
}

// An empty cargoFS used to turn "station_load.6=6000,-18.00, ..." into "6000," (the
// position and name lost) and still report the settings as saved.
TEST(StationText, AMissingOneKeepsTheOldLineAndTheSaveIsPartial) {
  AircraftTree tree(false);
  tree.InstallFixtures();
  savecheck::ReplaceLine(tree.Program() / "Seating.cfg", "cargoFS.2=-18.00, 0.0, -5.0, Aft Cargo 3\r\n", "");
  const std::string eol = savecheck::EndOf(savecheck::LinesWithEnds(ReadFileBytes(tree.Program() / "Aircraft.cfg"))[0]);
  savecheck::ReplaceLine(tree.Program() / "Aircraft.cfg", "max_number_of_stations",
                         "station_load.6=6000,-18.00, 0.0, -5.0, Aft Cargo 3" + eol + "max_number_of_stations");
  const std::string before = ReadFileBytes(tree.Program() / "Aircraft.cfg");
  host::IniFile ini;
  ini.LoadText(before);
  const auto oldLine = ini.Get("WEIGHT_AND_BALANCE", "station_load.6");
  ASSERT_TRUE(oldLine);

  LoadState s = MakeLoadState(tree.Program(), false);
  DiskFileStore store;
  StartProgram(s, store);
  EXPECT_FALSE(DragHold(s, 2, 10));  // the hold takes no cargo
  s.diagramView = VIEW_CARGO;
  ASSERT_TRUE(PressSmallButton(s, "full", [] { return 0.5; }));
  EXPECT_EQ(s.holds[2].weight, 0);
  EXPECT_EQ(s.holds[1].weight, kFullHoldWeights[1]);

  const SaveReport report = SaveSettings(s, store);
  const DialogMessage m = OutcomeMessage(SaveCommand::Save, report, s);
  EXPECT_EQ(m.kind, "warn");
  EXPECT_EQ(m.title, "Settings Partly Saved");
  EXPECT_EQ(m.text,
            "Saved, but in Aircraft.cfg station_load.6 was left as it was: cargoFS.2 in Seating.cfg is empty or "
            "unreadable.");
  ini.LoadText(ReadFileBytes(tree.Program() / "Aircraft.cfg"));
  EXPECT_EQ(ini.Get("WEIGHT_AND_BALANCE", "station_load.6"), oldLine);
  EXPECT_EQ(ini.Get("WEIGHT_AND_BALANCE", "station_load.5"), "15946,22.00, 0.0, -5.0, Forward Cargo 2");
  EXPECT_EQ(OutcomeMessage(SaveCommand::Reset, ResetToDefaults(s, store), s).title, "Defaults Partly Saved");
}

// With one hold index "full" passengers used to spread their baggage over holds 3-5,
// which Aircraft.cfg never got.
TEST(CargoPlaces, GeneratedCargoGoesOnlyIntoTheConfiguredHolds) {
  LoadState s = test::MakeTestState(200);
  s.highestHold = 1;
  SelectConfiguration(s, 2);
  for (auto view : {VIEW_PASSENGERS, VIEW_CARGO}) {
    s.diagramView = view;
    ASSERT_TRUE(PressSmallButton(s, "full", [] { return 0.5; }));
    EXPECT_GT(s.holds[0].weight, 0);
    EXPECT_GT(s.holds[1].weight, 0);
    for (int h = 2; h < kHoldCount; ++h) EXPECT_EQ(s.holds[static_cast<size_t>(h)].weight, 0) << h;
  }
  EXPECT_FALSE(DragHold(s, 3, 0));
}

// Seats past the stations, or without a seat line, used to take zone-A passengers
// that no station_load carried.
TEST(SeatPlaces, OnlySeatsInAStationAndAZoneTakePassengers) {
  LoadState s = test::MakeTestState(300);
  s.seats[5].onSeatMap = false;
  s.seats[6].seatType = 7;
  SelectConfiguration(s, 1);
  ASSERT_TRUE(PressSmallButton(s, "full", [] { return 0.5; }));
  int occupied = 0;
  for (int i = 0; i < 300; ++i) occupied += s.seats[static_cast<size_t>(i)].weight > 0;
  EXPECT_EQ(occupied, 264 - 2);
  EXPECT_EQ(s.seats[5].weight, 0);
  EXPECT_EQ(s.seats[6].weight, 0);
  EXPECT_EQ(s.seats[264].weight, 0);
  EXPECT_EQ(s.baggageTotal, 262 * 29);
}

TEST(StartChecks, AllIsWellWithTheSampleAircraft) {
  for (bool sibling : {false, true}) {
    AircraftTree tree(true);
    tree.InstallFixtures();
    LoadState s = MakeLoadState(tree.Program(), sibling);
    DiskFileStore store;
    EXPECT_TRUE(StartProgram(s, store).problems.empty());
    EXPECT_FALSE(StartupMessage({}));
  }
}

}  // namespace
}  // namespace setupdesk
