/*
 * Runs the whole model build against a temporary simulator folder. A test writes an .air file, an
 * Aircraft.cfg, both or neither, then calls acsys::BuildPerformanceModel on a zeroed model and
 * checks which source each field came from. The files must be in place before that call, and the
 * sim key of [fltsim.0] has to name the .air file for it to be read. ReadAirFile and the path
 * builders are also called directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "common/aircraft/build_performance_model.h"
#include "common/aircraft/read_air_file.h"
#include "air_file_test_writer.h"
#include "common/acsys/performance_model.h"
#include "sim_folder_fixture.h"

namespace {

// The tests find these values again as 2 engines, static thrust 55000, inlet area 40, root chord
// 300 and a thrust table of 3 rows.
AirFileWriter SmallAirFile() {
  AirBytes engines;
  engines.F64(55000).F64(40);
  AirBytes wing;
  // Three integers and six zero bytes put the last integer at offset 18.
  wing.I32(2800).I32(1800).I32(300).Zeros(6).I32(3000);
  AirFileWriter w;
  w.Record(0x0311, AirBytes().I16(2))
      .Record(0x1501, engines)
      .Record(0x1204, wing)
      .Record(0x1506, AirFileWriter::Table(3, 3));
  return w;
}

class BuildPerformanceModelTest : public SimFolderTest {};

TEST_F(BuildPerformanceModelTest, AircraftCfgWinsOverTheFlightModelFile) {
  ASSERT_TRUE(SmallAirFile().Save(aircraft_ / "testplane.air"));
  WriteText(aircraft_ / "Aircraft.cfg",
            "[fltsim.0]\ntitle=Test\nsim=testplane\n"
            "[TurbineEngineData]\nstatic_thrust=61500\n"
            "[airplane_geometry]\nwing_area=3050\nwing_span=156.1\n");
  // Starting from zero, a field that neither file sets reads 0.
  PerformanceModel m = ZeroedModel();
  acsys::BuildPerformanceModel(&m);
  EXPECT_EQ(m.engineCount, 2);           // only in the flight-model file
  EXPECT_EQ(m.inletArea, 40);            // only in the flight-model file
  EXPECT_EQ(m.thrustTable.rows, 3);      // only in the flight-model file
  EXPECT_EQ(m.wingRootChord, 300);       // only in the flight-model file
  EXPECT_EQ(m.staticThrust, 61500);      // both: Aircraft.cfg wins
  EXPECT_EQ(m.wingArea, 3050);
  EXPECT_NEAR(m.aspectRatio, 7.989, 0.0005);
  EXPECT_DOUBLE_EQ(m.fuelFlowScalar, 0.578);
}

TEST_F(BuildPerformanceModelTest, FolderNamesAreFoundWhateverTheirCase) {
  // Without this, a file system that ignores case would keep the old spelling of the folders, and
  // one that respects case would hold two trees.
  std::filesystem::remove_all(root_ / "SimObjects");
  const auto folder = root_ / "simobjects" / "AIRPLANES" / "mrvn_b763";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(SmallAirFile().Save(folder / "TestPlane.AIR"));
  WriteText(folder / "aircraft.cfg", "[FLTSIM.0]\nsim=testplane\n");
  PerformanceModel m = ZeroedModel();
  acsys::BuildPerformanceModel(&m);
  // Only the .air file holds a thrust here, so 55000 proves that it was found although its name is
  // spelled differently from the sim key.
  EXPECT_EQ(m.staticThrust, 55000);
}

// The .air file exists, but no key names it, so its engine count and table must not appear.
TEST_F(BuildPerformanceModelTest, WithoutSimKeyOnlyAircraftCfgCounts) {
  ASSERT_TRUE(SmallAirFile().Save(aircraft_ / "testplane.air"));
  WriteText(aircraft_ / "Aircraft.cfg", "[fltsim.0]\ntitle=Test\n[TurbineEngineData]\ninlet_area=47\n");
  PerformanceModel m = ZeroedModel();
  acsys::BuildPerformanceModel(&m);
  EXPECT_EQ(m.engineCount, 0);
  EXPECT_EQ(m.thrustTable.rows, 0);
  EXPECT_EQ(m.inletArea, 47);
}

TEST_F(BuildPerformanceModelTest, WithoutAnyFileTheModelStaysFinite) {
  PerformanceModel m = ZeroedModel();
  acsys::BuildPerformanceModel(&m);
  // Span and area are both zero here, and the ratio must be 0 rather than the NaN of 0/0.
  EXPECT_EQ(m.aspectRatio, 0.0);
  EXPECT_DOUBLE_EQ(m.fuelFlowScalar, 0.578);
  EXPECT_EQ(m.staticThrust, 0.0);
}

// ReadAirFile returns 1 on failure, also for an empty or null name, and leaves the model alone, so
// the 9 survives. It returns 0 on success. The paths are relative to the simulator folder that the
// fixture made current.
TEST_F(BuildPerformanceModelTest, ReadAirFileReportsAMissingFile) {
  PerformanceModel m = ZeroedModel();
  m.staticThrust = 9;
  EXPECT_EQ(ReadAirFile("\\SimObjects\\Airplanes\\MRVN_B763\\none.air", &m), 1);
  EXPECT_EQ(ReadAirFile("", &m), 1);
  EXPECT_EQ(ReadAirFile(nullptr, &m), 1);
  EXPECT_EQ(m.staticThrust, 9);
  ASSERT_TRUE(SmallAirFile().Save(aircraft_ / "x.air"));
  EXPECT_EQ(ReadAirFile(".\\SimObjects\\Airplanes\\MRVN_B763\\x.air", &m), 0);
  EXPECT_EQ(m.staticThrust, 55000);
}

// A name too long for a path drops only the .air file; the keys of Aircraft.cfg still apply.
TEST_F(BuildPerformanceModelTest, OverlongSimNameReadsNothing) {
  WriteText(aircraft_ / "Aircraft.cfg",
            "[fltsim.0]\nsim=" + std::string(400, 'a') + "\n[TurbineEngineData]\ninlet_area=47\n");
  PerformanceModel m = ZeroedModel();
  acsys::BuildPerformanceModel(&m);
  EXPECT_EQ(m.staticThrust, 0);
  EXPECT_EQ(m.inletArea, 47);
}

TEST(AircraftPaths, AreBuiltInTheAircraftFolderAndRefusedWhenTooLong) {
  char path[300];
  ASSERT_TRUE(acsys::AircraftCfgPath("C:\\Sim", path));
  EXPECT_STREQ(path, "C:\\Sim\\SimObjects\\Airplanes\\MRVN_B763\\Aircraft.cfg");
  ASSERT_TRUE(acsys::AirFilePath("C:\\Sim", "plane", path));
  EXPECT_STREQ(path, "C:\\Sim\\SimObjects\\Airplanes\\MRVN_B763\\plane.air");
  const std::string longFolder(280, 'f');
  EXPECT_FALSE(acsys::AircraftCfgPath(longFolder.c_str(), path));
  // A refused path leaves an empty string in the buffer, not a truncated one.
  EXPECT_STREQ(path, "");
  // 38 characters of folders, 260 of name and 4 of extension make 302, more than the 300 of the
  // buffer.
  EXPECT_FALSE(acsys::AirFilePath("C:\\Sim", std::string(260, 'n').c_str(), path));
}

}  // namespace
