// The sample aircraft of data/aircraft read as acsys reads it at module start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "acsys/model/build_performance_model.h"
#include "acsys/perf/throttle_position_for_n1.h"
#include "common/acsys/performance_model.h"
#include "common/perf/engine_tables.h"
#include "common/perf/n1_limits.h"
#include "common/perf/throttle_lever_model.h"
#include "sim_folder_fixture.h"
#include "tests/support/test_paths.h"

namespace {

class SampleAircraft : public SimFolderTest {
 protected:
  void SetUp() override {
    SimFolderTest::SetUp();
    const std::filesystem::path data = avtest::SourceDir() / "data" / "aircraft";
    for (const char* name : {"Aircraft.cfg", "MRVN_B763.air"}) {
      std::filesystem::copy_file(data / name, aircraft_ / name);
    }
    std::memset(&model_, 0, sizeof model_);
    acsys::BuildPerformanceModel(&model_);
  }
  PerformanceModel model_;
};

TEST_F(SampleAircraft, ReadsBothFilesWithAircraftCfgOnTop) {
  EXPECT_EQ(model_.engineCount, 2);
  EXPECT_EQ(model_.staticThrust, 61500);  // 60000 in the flight-model file
  EXPECT_EQ(model_.emptyWeight, 197000);  // 190000 in the flight-model file
  EXPECT_NEAR(model_.aspectRatio, 7.989, 0.0005);
  EXPECT_EQ(model_.payloadForward, 3060 + 14620 + 13090 + 14110);
  EXPECT_EQ(model_.payloadAft, 8000 + 6500 + 6000 + 4500 + 1500);
  EXPECT_DOUBLE_EQ(model_.fuelFlowScalar, 0.5);
  EXPECT_EQ(model_.thrustTable.rows, 12);
  EXPECT_EQ(model_.thrustToN1Table.rows, 14);
  EXPECT_EQ(model_.leverToThrustTable.rows, 9);
}

TEST_F(SampleAircraft, TakeoffThrustIsThatOfALargeTwin) {
  const double n1 = TakeoffN1Limit(0, 15, 0, 0, 1, 1);
  const double thrust = ThrustFromTable(n1, 0, 15, &model_) * model_.staticThrust;
  EXPECT_GT(thrust, 50000);
  EXPECT_LT(thrust, 75000);
}

TEST_F(SampleAircraft, LeverModelRoundTrips) {
  for (double lever : {0.0, 25.0, 50.0, 75.0, 100.0}) {
    const double n1 = N1ForThrottlePosition(lever, 0.78, -40, 31000, nullptr, nullptr, &model_);
    EXPECT_NEAR(ThrottlePositionForN1(n1, 0.78, -40, 31000, &model_), lever, 1e-6);
  }
}

}  // namespace
