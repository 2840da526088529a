#include <gtest/gtest.h>

#include <sstream>

#include "setupdesk/core/configurations.h"
#include "setupdesk/core/load_sheet.h"
#include "setupdesk/core/weight_balance.h"
#include "test_support.h"

namespace setupdesk {
namespace {

using test::MakeTestState;

std::vector<std::string> Lines(const std::string& sheet) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < sheet.size()) {
    const size_t end = sheet.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(sheet.substr(start) + "<no CRLF>");
      break;
    }
    lines.push_back(sheet.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

TEST(LoadSheet, EmptyAircraftWithFiftyThousandPounds) {
  LoadState s = MakeTestState(8);
  SelectConfiguration(s, 0);
  const auto lines = Lines(BuildLoadSheet(s));
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[0], "Marovan Didededivod 767-300ER Load Sheet");
  EXPECT_EQ(lines[2], "Dry Operating Weight\t\t192000 lbs (87091 kgs)");
  for (size_t i : {4u, 5u, 6u, 7u, 9u, 10u, 11u, 12u, 13u}) {
    EXPECT_NE(lines[i].find("\t\t\t0 lbs (0 kgs)"), std::string::npos) << lines[i];
  }
  EXPECT_EQ(lines[4], "Passenger Zone A\t\t\t0 lbs (0 kgs)");
  EXPECT_EQ(lines[13], "Cargo Hold 5\t\t\t0 lbs (0 kgs)");
  EXPECT_EQ(lines[15], "Zero Fuel Weight\t\t\t192000 lbs (87091 kgs)");
  EXPECT_EQ(lines[17], "Proposed Takeoff Fuel\t\t50000 lbs (22680 kgs)");
  EXPECT_EQ(lines[19], "Takeoff Weight\t\t\t242000 lbs (109770 kgs)");
  EXPECT_EQ(lines[20], "Takeoff %MAC\t\t\t23%");
  EXPECT_EQ(lines[21], "Takeoff Trim\t\t\t1.8");
  for (size_t i : {1u, 3u, 8u, 14u, 16u, 18u}) EXPECT_EQ(lines[i], "") << i;
}

TEST(LoadSheet, ZonesSumWeightsBySeatTypeAndLeaveOthersOut) {
  LoadState s = MakeTestState(8);
  SelectConfiguration(s, 2);
  s.seats[0].weight = 170;  // zone A
  s.seats[4].weight = 180;  // zone A
  s.seats[2].weight = 190;  // zone C
  s.seats[5].seatType = 6;  // no zone
  s.seats[5].weight = 200;
  DistributeCargo(s, 10000);
  RecalculateLoad(s);
  const auto lines = Lines(BuildLoadSheet(s));
  EXPECT_EQ(lines[4], "Passenger Zone A\t\t\t350 lbs (159 kgs)");
  EXPECT_EQ(lines[6], "Passenger Zone C\t\t\t190 lbs (86 kgs)");
  EXPECT_EQ(lines[9], "Cargo Hold 1\t\t\t3180 lbs (1442 kgs)");
  // ZFW: 197000 + 10000 cargo + 540 in zones (the seat of no zone is left out).
  EXPECT_EQ(lines[15], "Zero Fuel Weight\t\t\t207540 lbs (94140 kgs)");
  EXPECT_EQ(lines[19], "Takeoff Weight\t\t\t332540 lbs (150839 kgs)");
}

}  // namespace
}  // namespace setupdesk
