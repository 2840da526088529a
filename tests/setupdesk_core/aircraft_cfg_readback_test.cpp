// The Aircraft.cfg written here is what acsys reads at its next start: the leading
// number of each station load and of the empty weight and efficiency factor.
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/win/host.h"
#include "host/win/ini.h"
#include "host/win/windows.h"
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

namespace setupdesk {
namespace {

// The sibling build beside the simulator's aircraft folder, read back the way acsys
// finds its Aircraft.cfg: the simulator folder + "\SimObjects\Airplanes\MRVN_B763\".
TEST(AircraftCfgReadBack, SiblingFileReadsThroughTheProfileFunctions) {
  test::AircraftTree tree(false);
  const auto airplanes = tree.Root() / "SimObjects" / "Airplanes";
  std::filesystem::create_directories(airplanes / "Loader");
  std::filesystem::create_directories(airplanes / "MRVN_B763");
  std::filesystem::copy_file(test::FixturePath("Seating.cfg"), airplanes / "Loader" / "Seating.cfg");
  std::filesystem::copy_file(test::FixturePath("Aircraft.cfg"), airplanes / "Loader" / "Aircraft.cfg");
  std::filesystem::copy_file(test::FixturePath("SiblingAircraft.cfg"), airplanes / "MRVN_B763" / "Aircraft.cfg");

  LoadState s = MakeLoadState(airplanes / "Loader", true);
  ReadSeatingConfig(s);
  ASSERT_TRUE(SaveSettings(s, DiskFiles()).AllWritten());

  host::SetSimRoot(tree.Root());
  char folder[300];
  ASSERT_GT(GetCurrentDirectoryA(sizeof folder, folder), 0u);
  const std::string path = std::string(folder) + "\\SimObjects\\Airplanes\\MRVN_B763\\Aircraft.cfg";
  auto read = [&](const char* section, const char* key) {
    char value[300];
    GetPrivateProfileStringA(section, key, "", value, sizeof value, path.c_str());
    return std::strtod(value, nullptr);
  };
  double payload = 0;
  for (int n = 0; n < 9; ++n) payload += read("WEIGHT_AND_BALANCE", ("station_load." + std::to_string(n)).c_str());
  EXPECT_DOUBLE_EQ(payload, s.figures.passengerTotal + s.cargoTotal);
  EXPECT_DOUBLE_EQ(read("WEIGHT_AND_BALANCE", "empty_weight"), 197000);
  EXPECT_DOUBLE_EQ(read("airplane_geometry", "oswald_efficiency_factor"), 1.0);
  EXPECT_DOUBLE_EQ(read("airplane_geometry", "wing_area"), 3050);
}

}  // namespace
}  // namespace setupdesk
