// Every save either writes exactly what is documented or writes nothing and says why,
// for damaged and odd aircraft folders, by "save" and by "reset".
#include <gtest/gtest.h>

#include <random>

#include "setupdesk/core/aircraft_config.h"
#include "setupdesk/core/command_messages.h"
#include "setupdesk/core/configurations.h"
#include "setupdesk/core/load_generator.h"
#include "setupdesk/core/program_paths.h"
#include "setupdesk/core/save_settings.h"
#include "setupdesk/core/seating_config.h"
#include "setupdesk/core/weight_balance.h"
#include "save_expectations.h"
#include "test_support.h"

namespace setupdesk {
namespace {

namespace fs = std::filesystem;
using savecheck::SaveCase;
using test::AircraftTree;
using test::ReadFileBytes;
using test::Snapshot;

// The program as it starts in the folder: Seating.cfg, the variant count, the first
// recalculation.
LoadState StartIn(const fs::path& program, bool sibling, FileStore& store) {
  LoadState s = MakeLoadState(program, sibling);
  ReadSeatingConfig(s, store);
  get_aircraft_list(s, "", store);
  RecalculateLoad(s);
  UpdateFuelDisplay(s);
  return s;
}

std::map<std::string, unsigned> Modes(const fs::path& root) {
  std::map<std::string, unsigned> modes;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (e.is_regular_file()) modes[e.path().lexically_relative(root).string()] = savecheck::ModeOf(e.path());
  }
  return modes;
}

class SaveMatrix : public ::testing::TestWithParam<std::tuple<SaveCase, SaveCommand>> {};

// Damaged folders used to be "saved": a missing Seating.cfg was created, read-only
// files were replaced, a link became a plain file, a missing Aircraft.cfg was made up
// and the load sheet and Aircraft.cfg disagreed about the holds and seats.
TEST_P(SaveMatrix, SavesRightOrWritesNothingAndSaysWhy) {
  const auto& [c, command] = GetParam();
  const bool reset = command == SaveCommand::Reset;
  AircraftTree tree(true);
  tree.InstallFixtures();
  c.arrange(tree.Program(), tree.Sibling());
  const auto before = Snapshot(tree.Root());
  const auto modesBefore = Modes(tree.Root());

  DiskFileStore store;
  LoadState s = StartIn(tree.Program(), c.sibling, store);
  if (*c.press) {
    ASSERT_TRUE(PressSmallButton(s, c.press, [] { return 0.5; }));
  }
  const SaveReport report = reset ? ResetToDefaults(s, store) : SaveSettings(s, store);
  const DialogMessage m = OutcomeMessage(command, report, s);
  const auto after = Snapshot(tree.Root());

  if (c.reason) {
    EXPECT_EQ(m.kind, "warn");
    EXPECT_EQ(m.title, reset ? "Defaults Not Saved" : "Settings Not Saved");
    EXPECT_NE(m.text.find(c.reason), std::string::npos) << m.text;
    EXPECT_EQ(after, before);  // no byte changed, no file created
    return;
  }
  EXPECT_EQ(m.kind, "info");
  EXPECT_EQ(m.title, reset ? "Defaults Saved" : "Settings Saved");
  const std::string sheetName = fs::relative(LoadSheetPath(s), tree.Root()).lexically_normal().string();
  auto expectedNames = before;
  expectedNames[sheetName];
  ASSERT_EQ(after.size(), expectedNames.size());
  for (const auto& [name, bytes] : after) ASSERT_TRUE(expectedNames.count(name)) << "created " << name;
  for (const auto& [name, bytes] : before) {
    if (name.ends_with("Aircraft.cfg")) {
      savecheck::ExpectOnlyDocumentedKeysChanged(bytes, after.at(name), savecheck::DocumentedAircraftKey, name);
    } else if (name.ends_with("Seating.cfg")) {
      savecheck::ExpectOnlyDocumentedKeysChanged(bytes, after.at(name), savecheck::DocumentedSeatingKey, name);
    }
  }
  for (const auto& [name, mode] : modesBefore) EXPECT_EQ(savecheck::ModeOf(tree.Root() / name), mode) << name;
  if (!c.sibling) {
    EXPECT_EQ(after.at("MRVN_B763/Aircraft.cfg"), before.at("MRVN_B763/Aircraft.cfg"));
  }
  EXPECT_TRUE(fs::is_symlink(tree.Program() / "Aircraft.cfg") == fs::exists(tree.Root() / "shared"));
  savecheck::ExpectLoadSheetMatchesAircraftCfg(after.at(sheetName), after.at("prog/Aircraft.cfg"));
}

INSTANTIATE_TEST_SUITE_P(Folders, SaveMatrix,
                         ::testing::Combine(::testing::ValuesIn(savecheck::SaveCases()),
                                            ::testing::Values(SaveCommand::Save, SaveCommand::Reset)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == SaveCommand::Reset ? "Reset" : "Save");
                         });

// The load sheet's holds and zones are what Aircraft.cfg carries, for every basic
// configuration and for generated loads of both views, with hand drags between.
TEST(SavedLoads, LoadSheetAlwaysMatchesTheStationLoads) {
  std::mt19937 gen(15);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const RandomSource rnd = [&] { return unit(gen); };
  for (const char* seats : {"numberSeats=263", "numberSeats=400"}) {
    SCOPED_TRACE(seats);
    AircraftTree tree(false);
    tree.InstallFixtures();
    savecheck::ReplaceLine(tree.Program() / "Seating.cfg", "numberSeats=263", seats);
    DiskFileStore store;
    LoadState s = StartIn(tree.Program(), false, store);
    const char* buttons[] = {"random", "full", "empty"};
    for (int i = 0; i < 103; ++i) {
      SCOPED_TRACE(i);
      if (i < 3) {
        SelectConfiguration(s, i);
      } else {
        if (i % 10 == 3) SelectConfiguration(s, 1 + static_cast<int>(gen() % 2));
        s.diagramView = gen() % 2 ? VIEW_CARGO : VIEW_PASSENGERS;
        PressSmallButton(s, buttons[gen() % 3], rnd);
        if (gen() % 4 == 0) DragHold(s, static_cast<int>(gen() % 5), unit(gen) * 80 - 5);
      }
      ASSERT_EQ(OutcomeMessage(SaveCommand::Save, SaveSettings(s, store), s).title, "Settings Saved");
      savecheck::ExpectLoadSheetMatchesAircraftCfg(ReadFileBytes(LoadSheetPath(s)),
                                                   ReadFileBytes(tree.Program() / "Aircraft.cfg"));
      if (HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace setupdesk
