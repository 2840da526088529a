// The Aircraft.cfg written here is what acsys reads at its next start: the leading
// number of each station load and of the empty weight and efficiency factor.
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/win/ini.h"
#include "setupdesk/core/aircraft_config.h"
#include "setupdesk/core/save_settings.h"
#include "setupdesk/core/seating_config.h"
#include "test_support.h"

namespace setupdesk {
namespace {

double LeadingNumber(const host::IniFile& ini, const std::string& section, const std::string& key) {
  const std::string v = ini.GetString(section, key, "");
  return std::strtod(v.c_str(), nullptr);
}

TEST(AircraftCfgReadBack, GivesTheSavedWeightsToTheProfileReader) {
  test::AircraftTree tree(false);
  tree.InstallFixtures();
  LoadState s = MakeLoadState(tree.Program(), false);
  ReadSeatingConfig(s);
  ASSERT_TRUE(get_aircraft_list(s, ""));
  ASSERT_TRUE(SaveSettings(s, DiskFiles()).AllWritten());

  host::IniFile ini;
  ASSERT_TRUE(ini.Load(tree.Program() / "Aircraft.cfg"));
  double forward = 0, aft = 0;
  for (int n = 0; n < 9; ++n) {
    (n < 4 ? forward : aft) += LeadingNumber(ini, "WEIGHT_AND_BALANCE", "station_load." + std::to_string(n));
  }
  int32_t seats = 0;
  for (const SeatRecord& seat : s.seats) seats += seat.weight;
  EXPECT_DOUBLE_EQ(forward, seats);
  EXPECT_DOUBLE_EQ(aft, s.cargoTotal);
  EXPECT_DOUBLE_EQ(LeadingNumber(ini, "WEIGHT_AND_BALANCE", "empty_weight"), 197000);
  EXPECT_DOUBLE_EQ(LeadingNumber(ini, "airplane_geometry", "oswald_efficiency_factor"), 0.870268);
  // Keys the program does not write are still there for the reader.
  EXPECT_DOUBLE_EQ(LeadingNumber(ini, "airplane_geometry", "wing_span"), 156.1);
  EXPECT_EQ(ini.GetString("fltsim.0", "sim", ""), "B763");
}

}  // namespace
}  // namespace setupdesk
