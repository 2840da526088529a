#include <gtest/gtest.h>

#include "setupdesk/core/number_format.h"
#include "setupdesk/core/program_start.h"
#include "save_expectations.h"
#include "test_support.h"

namespace setupdesk {
namespace {

TEST(ProgramStart, ReadsEverythingAndLeavesNoTestFile) {
  test::AircraftTree tree(false);
  tree.InstallFixtures();
  const auto before = test::Snapshot(tree.Program());
  LoadState s = MakeLoadState(tree.Program(), false);
  const StartReport report = StartProgram(s, DiskFiles());
  EXPECT_TRUE(report.folderWritable);
  EXPECT_TRUE(report.aircraftListRead);
  EXPECT_TRUE(report.seating.found);
  EXPECT_EQ(s.firstFreeVariant, 4);
  EXPECT_EQ(s.selectedConfiguration, 2);
  EXPECT_EQ(s.figures.zeroFuelWeight, 260240);
  EXPECT_EQ(WeightLabel(s.maxAllowableFuel), "151760 lbs (68838 kgs)");
  EXPECT_EQ(test::Snapshot(tree.Program()), before);
}

TEST(ProgramStart, AnUnwritableFolderIsReportedAndStartGoesOn) {
  test::AircraftTree tree(false);
  test::WriteFileBytes(tree.Root() / "file", "x");
  LoadState s = MakeLoadState(tree.Root() / "file", false);  // a "folder" below a file
  const StartReport report = StartProgram(s, DiskFiles());
  EXPECT_FALSE(report.folderWritable);
  EXPECT_FALSE(report.seating.found);
  EXPECT_EQ(s.selectedConfiguration, 0);
  EXPECT_EQ(s.figures.zeroFuelWeight, 192000);
}

// An Aircraft.cfg that is empty, noise, or has sections but no first variant used to
// start without a word (and be "saved" into); it is named at start as a missing one is.
TEST(ProgramStart, AnAircraftCfgWithoutItsFirstVariantIsNamedAtStart) {
  struct Case {
    const char* name;
    bool sibling;
    std::string bytes;  // of the file named below
    const char* file;   // relative to the tree's root
    const char* problem;
  };
  const std::string noVariant = "[fltsim.1]\r\ntitle=Sample\r\n[WEIGHT_AND_BALANCE]\r\nempty_weight=1\r\n";
  const Case cases[] = {
      {"empty", false, "", "prog/Aircraft.cfg", "Aircraft.cfg cannot be read: it has no [fltsim.0] section."},
      {"noise", false, savecheck::RandomBytes(31), "prog/Aircraft.cfg",
       "Aircraft.cfg cannot be read: it has no [fltsim.0] section."},
      {"no variant 0", false, noVariant, "prog/Aircraft.cfg",
       "Aircraft.cfg cannot be read: it has no [fltsim.0] section."},
      {"sibling's, no variant 0", true, noVariant, "MRVN_B763/Aircraft.cfg",
       "../MRVN_B763/Aircraft.cfg cannot be read: it has no [fltsim.0] section."},
      {"variant 0 in capitals", false, "[FLTSIM.0]\r\ntitle=Sample\r\n", "prog/Aircraft.cfg", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::AircraftTree tree(true);
    tree.InstallFixtures();
    test::WriteFileBytes(tree.Root() / c.file, c.bytes);
    LoadState s = MakeLoadState(tree.Program(), c.sibling);
    const StartReport report = StartProgram(s, DiskFiles());
    if (c.problem) {
      EXPECT_EQ(report.problems, std::vector<std::string>{c.problem});
    } else {
      EXPECT_TRUE(report.problems.empty()) << report.problems.front();
    }
  }
}

}  // namespace
}  // namespace setupdesk
