#include <gtest/gtest.h>

#include "setupdesk/core/number_format.h"
#include "setupdesk/core/program_start.h"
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

}  // namespace
}  // namespace setupdesk
