#include <gtest/gtest.h>

#include "host/win/ini.h"
#include "setupdesk/core/aircraft_config.h"
#include "setupdesk/core/command_messages.h"
#include "setupdesk/core/configurations.h"
#include "setupdesk/core/load_sheet.h"
#include "setupdesk/core/program_paths.h"
#include "setupdesk/core/save_settings.h"
#include "setupdesk/core/seating_config.h"
#include "test_support.h"

namespace setupdesk {
namespace {

namespace fs = std::filesystem;
using test::AircraftTree;
using test::ExpectGolden;
using test::ReadFileBytes;
using test::RefusingStore;
using test::Snapshot;

// The sample aircraft as the program finds it at start, in either build.
class Saving : public ::testing::Test {
 protected:
  LoadState Start(bool sibling) {
    tree_.InstallFixtures();
    LoadState s = MakeLoadState(tree_.Program(), sibling);
    ReadSeatingConfig(s, store_);
    EXPECT_TRUE(get_aircraft_list(s, "", store_));
    return s;
  }
  AircraftTree tree_;
  DiskFileStore store_;
};

struct GoldenCase {
  bool sibling;
  int configuration;
};

class SavingGolden : public Saving, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(SavingGolden, WritesTheExpectedFiles) {
  const auto [sibling, configuration] = GetParam();
  LoadState s = Start(sibling);
  SelectConfiguration(s, configuration);
  ASSERT_TRUE(SaveSettings(s, store_).AllWritten());

  const std::string dir = std::string(sibling ? "siblingbuild" : "plainbuild") + "_config" +
                          std::to_string(configuration) + "/";
  ExpectGolden(ReadFileBytes(tree_.Program() / "Aircraft.cfg"), dir + "Aircraft.cfg");
  ExpectGolden(ReadFileBytes(LoadSheetPath(s)), dir + "767LoadSheet.txt");
  if (sibling) {
    ExpectGolden(ReadFileBytes(tree_.Sibling() / "Aircraft.cfg"), dir + "MRVN_B763_Aircraft.cfg");
    EXPECT_FALSE(fs::exists(tree_.Program() / "767LoadSheet.txt"));
  } else {
    EXPECT_EQ(Snapshot(tree_.Sibling()),
              (std::map<std::string, std::string>{
                  {"Aircraft.cfg", ReadFileBytes(test::FixturePath("SiblingAircraft.cfg"))}}));
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, SavingGolden,
                         ::testing::Values(GoldenCase{false, 0}, GoldenCase{false, 1}, GoldenCase{false, 2},
                                           GoldenCase{true, 0}, GoldenCase{true, 1}, GoldenCase{true, 2}),
                         [](const auto& info) {
                           return std::string(info.param.sibling ? "Sibling" : "Plain") + "Config" +
                                  std::to_string(info.param.configuration);
                         });

TEST_F(Saving, StationLoadsFollowTheSeatIndexRanges) {
  LoadState s = Start(false);
  SelectConfiguration(s, 1);
  for (auto& seat : s.seats) seat.weight = 0;
  for (int i = 0; i < 18; ++i) s.seats[static_cast<size_t>(i)].weight = 170;
  s.holds[1].weight = 15946;
  s.holds[1].stationText = "22.00, 0.0, -5.0, T";
  s.firstFreeVariant = 3;
  ASSERT_TRUE(WriteAircraftConfig(s, store_).empty());

  host::IniFile ini;
  ASSERT_TRUE(ini.Load(tree_.Program() / "Aircraft.cfg"));
  EXPECT_EQ(ini.Get("WEIGHT_AND_BALANCE", "empty_weight"), "196000.000000");
  EXPECT_EQ(ini.Get("WEIGHT_AND_BALANCE", "empty_weight_CG_position"), "0.306000,0.000000,0.000000");
  EXPECT_EQ(ini.Get("WEIGHT_AND_BALANCE", "station_load.0"), "3060, 53.72, 0.0, 0.0, Zone A");
  EXPECT_EQ(ini.Get("WEIGHT_AND_BALANCE", "station_load.3"), "0,-36.81, 0.0, 0.0, Zone D");
  EXPECT_EQ(ini.Get("WEIGHT_AND_BALANCE", "station_load.5"), "15946,22.00, 0.0, -5.0, T");
  EXPECT_EQ(ini.Get("airplane_geometry", "oswald_efficiency_factor"), "0.870268");
  // The file's own variants are counted before writing: 0 to 3 are titled.
  for (int n = 0; n < 5; ++n) {
    EXPECT_EQ(ini.Get("fltsim." + std::to_string(n), "description").has_value(), n < 4) << n;
  }
}

TEST_F(Saving, NoSelectionWritesNoEmptyWeight) {
  LoadState s = Start(false);
  SelectConfiguration(s, -1);
  ASSERT_TRUE(SaveSettings(s, store_).AllWritten());
  host::IniFile ini;
  ASSERT_TRUE(ini.Load(tree_.Program() / "Aircraft.cfg"));
  EXPECT_EQ(ini.Get("WEIGHT_AND_BALANCE", "empty_weight"), "180000.000000");
  EXPECT_EQ(ini.Get("WEIGHT_AND_BALANCE", "empty_weight_CG_position"), "0.0,0.0,0.0");
  ASSERT_TRUE(ini.Load(tree_.Program() / "Seating.cfg"));
  EXPECT_EQ(ini.GetInt("aircraft.0", "configurationCurrent", 99), -1);
}

TEST_F(Saving, SiblingBuildWritesTheFactorOnlyIntoTheSiblingFile) {
  LoadState s = Start(true);
  ASSERT_TRUE(SaveSettings(s, store_).AllWritten());
  host::IniFile own, sibling;
  ASSERT_TRUE(own.Load(tree_.Program() / "Aircraft.cfg"));
  ASSERT_TRUE(sibling.Load(tree_.Sibling() / "Aircraft.cfg"));
  EXPECT_EQ(own.Get("airplane_geometry", "oswald_efficiency_factor"), "0.75");
  EXPECT_EQ(sibling.Get("airplane_geometry", "oswald_efficiency_factor"), "1.0");
  EXPECT_EQ(own.Get("WEIGHT_AND_BALANCE", "empty_weight"), sibling.Get("WEIGHT_AND_BALANCE", "empty_weight"));
  EXPECT_EQ(s.firstFreeVariant, 2);  // the sibling file was counted last
  EXPECT_TRUE(sibling.Get("fltsim.1", "description").has_value());
  EXPECT_FALSE(sibling.Get("fltsim.2", "description").has_value());
}

TEST_F(Saving, SeatingConfigKeepsEveryOtherLine) {
  LoadState s = Start(false);
  SelectConfiguration(s, 1);
  s.seats[7].weight = 185;
  s.holds[2].weight = 1234;
  ASSERT_TRUE(WriteSeatingConfig(s, store_));

  const std::string before = ReadFileBytes(test::FixturePath("Seating.cfg"));
  const std::string after = ReadFileBytes(tree_.Program() / "Seating.cfg");
  std::string expected = before;
  auto replace = [&](const std::string& from, const std::string& to) {
    const size_t at = expected.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    expected.replace(at, from.size(), to);
  };
  replace("\r\nseatCurrent.7=0\r\n", "\r\nseatCurrent.7=185\r\n");
  replace("\r\ncargoCurrent.2=6000\r\n", "\r\ncargoCurrent.2=1234\r\n");
  replace("\r\nConfigurationCurrent=2\r\n", "\r\nConfigurationCurrent=1\r\n");
  EXPECT_EQ(after, expected);

  LoadState again = MakeLoadState(tree_.Program(), false);
  ReadSeatingConfig(again, store_);
  EXPECT_EQ(again.selectedConfiguration, 1);
  EXPECT_EQ(again.seats[7].weight, 185);
  EXPECT_EQ(again.holds[2].weight, 1234);
}

TEST_F(Saving, ResetRestoresTheDefaultsAndSaves) {
  LoadState s = Start(false);
  SelectConfiguration(s, 0);  // clears every seat and hold
  const SaveReport report = ResetToDefaults(s, store_);
  EXPECT_TRUE(report.AllWritten());
  EXPECT_EQ(s.selectedConfiguration, 2);
  EXPECT_EQ(s.fuelBar, 125000);
  for (size_t i = 0; i < s.seats.size(); ++i) EXPECT_EQ(s.seats[i].weight, s.seatResetWeights[i]) << i;
  for (const CargoHold& h : s.holds) EXPECT_EQ(h.weight, h.resetWeight);

  const DialogMessage done = OutcomeMessage(SaveCommand::Reset, report, s);
  EXPECT_EQ(done.kind, "info");
  EXPECT_EQ(done.title, "Defaults Saved");
  EXPECT_TRUE(done.modal);
  // The saved load is the default one: reading it back gives the same seats.
  LoadState again = MakeLoadState(tree_.Program(), false);
  ReadSeatingConfig(again, store_);
  for (size_t i = 0; i < s.seats.size(); ++i) EXPECT_EQ(again.seats[i].weight, s.seats[i].weight) << i;
}

TEST_F(Saving, ReadOnlyFoldersLeaveEveryFileAndAreReported) {
  for (bool sibling : {false, true}) {
    SCOPED_TRACE(sibling);
    AircraftTree tree;
    tree.InstallFixtures();
    const auto programBefore = Snapshot(tree.Program());
    const auto siblingBefore = Snapshot(tree.Sibling());
    RefusingStore readOnly({tree.Program(), tree.Sibling()});
    LoadState s = MakeLoadState(tree.Program(), sibling);
    ReadSeatingConfig(s, readOnly);
    get_aircraft_list(s, "", readOnly);
    SelectConfiguration(s, 1);

    const SaveReport report = SaveSettings(s, readOnly);
    EXPECT_FALSE(report.loadSheetWritten);
    EXPECT_EQ(report.notWritten.size(), sibling ? 4u : 3u);
    EXPECT_EQ(Snapshot(tree.Program()), programBefore);
    EXPECT_EQ(Snapshot(tree.Sibling()), siblingBefore);

    const DialogMessage m = OutcomeMessage(SaveCommand::Save, report, s);
    EXPECT_EQ(m.kind, "warn");
    EXPECT_EQ(m.title, "Settings Not Saved");
    EXPECT_NE(m.text.find("Seating.cfg"), std::string::npos);
    EXPECT_NE(m.text.find("767LoadSheet.txt"), std::string::npos);
    EXPECT_EQ(OutcomeMessage(SaveCommand::Reset, ResetToDefaults(s, readOnly), s).title, "Defaults Not Saved");
  }
}

// A save that could write only some of its files used to write the program folder's
// and report the rest: now a missing sibling folder keeps every file as it was.
TEST_F(Saving, MissingSiblingFolderRefusesTheWholeSave) {
  AircraftTree tree(false);
  tree.InstallFixtures();
  const auto before = Snapshot(tree.Root());
  LoadState s = MakeLoadState(tree.Program(), true);
  ReadSeatingConfig(s, store_);
  const SaveReport report = SaveSettings(s, store_);
  EXPECT_FALSE(report.AllWritten());
  EXPECT_FALSE(report.loadSheetWritten);
  EXPECT_TRUE(report.notWritten.empty());
  EXPECT_EQ(report.refused, (std::vector<std::string>{"../MRVN_B763/Aircraft.cfg is missing.",
                                                       "../MRVN_B763/767LoadSheet.txt is in a folder that "
                                                       "cannot be written."}));
  EXPECT_EQ(Snapshot(tree.Root()), before);
  EXPECT_FALSE(fs::exists(tree.Root() / "MRVN_B763"));
}

TEST_F(Saving, AnAircraftCfgThatIsAFolderRefusesTheSaveAndLeavesNoTemporaryFile) {
  LoadState s = Start(false);
  fs::remove(tree_.Program() / "Aircraft.cfg");
  fs::create_directory(tree_.Program() / "Aircraft.cfg");  // cannot be replaced by a file
  const auto before = Snapshot(tree_.Root());
  const SaveReport report = SaveSettings(s, store_);
  EXPECT_EQ(report.refused, (std::vector<std::string>{"Aircraft.cfg cannot be read."}));
  EXPECT_EQ(Snapshot(tree_.Root()), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(tree_.Program()), fs::directory_iterator()), 2);
}

TEST_F(Saving, SuccessIsConfirmedWithTheSavedText) {
  LoadState s = Start(false);
  const DialogMessage progress = ProgressMessage(SaveCommand::Save);
  EXPECT_EQ(progress.kind, "progress");
  EXPECT_FALSE(progress.modal);
  const DialogMessage m = OutcomeMessage(SaveCommand::Save, SaveSettings(s, store_), s);
  EXPECT_EQ(m.kind, "info");
  EXPECT_EQ(m.title, "Settings Saved");
  EXPECT_EQ(m.text,
            "Marovan Didededivod 767-300 all changes have been saved.  You will be able to see all changes in "
            "Flight Simulator the next time the 767 is loaded.\r\rPlease press OK to continue.");
}

}  // namespace
}  // namespace setupdesk
