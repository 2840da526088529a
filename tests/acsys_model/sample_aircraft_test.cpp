// The sample aircraft of data/aircraft read as acsys reads it at module start.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "common/aircraft/build_performance_model.h"
#include "acsys/perf/throttle_position_for_n1.h"
#include "common/acsys/performance_model.h"
#include "common/perf/engine_tables.h"
#include "common/perf/mach_table.h"
#include "common/perf/n1_limits.h"
#include "common/perf/speed_conversions.h"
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

// The sample aircraft once ran out of climb thrust near FL290 at 350000 lb; the
// flights of the tests climb it to the high thirties.
TEST_F(SampleAircraft, ClimbThrustExceedsDragUpToAboutFL370At350000Lb) {
  constexpr double kWeight = 350000.0, kMach = 0.80;
  // Net climb thrust of both engines and the drag in level flight, standard day.
  auto margin = [this](double altitudeFt) {
    const double delta = PressureRatio(altitudeFt);
    const double theta = (altitudeFt < kTropopauseFt ? 288.15 - 0.0019812 * altitudeFt : 216.65) / 288.15;
    const double ram = 1.0 + 0.2 * kMach * kMach;
    const double tat = 288.15 * theta * ram - 273.15;
    const double deltaT = delta * std::pow(ram, 3.5);
    const double tasFps = kMach * kSeaLevelSpeedOfSoundKt * std::sqrt(theta) * 1.6878098571;
    const double n1 = ClimbN1Limit(altitudeFt, tat, 0, 0, 0, 0, nullptr);
    const double thrust = model_.engineCount * (ThrustFromTable(n1, kMach, tat, &model_) * model_.staticThrust * deltaT -
                                                FuelFlowFromTable(n1, kMach, tat, &model_) * tasFps / 32.2 *
                                                    model_.inletArea * deltaT / std::sqrt(theta * ram));
    const double q = 0.7 * 2116.2166 * delta * kMach * kMach;
    const double lift = kWeight / (q * model_.wingArea);
    const double cd = DragCoefficient(kMach, &model_) +
                      lift * lift / (3.141592654 * model_.aspectRatio * model_.oswaldEfficiency);
    return thrust - q * model_.wingArea * cd;
  };
  for (double altitude = 25000; altitude <= 37000; altitude += 1000) EXPECT_GT(margin(altitude), 0) << altitude;
  EXPECT_LT(margin(39000), 0);
}

// The full lever once stopped short of the takeoff limit on the runway and of the
// climb limit at cruise altitudes, so thrust management could never reach them.
TEST_F(SampleAircraft, FullLeverReachesTheTakeoffAndClimbLimits) {
  struct Case {
    double altitudeFt, mach, oatC;
    bool takeoff;
  };
  const Case cases[] = {{0, 0.0, 15, true},    {0, 0.0, -10, true},   {5000, 0.2, 5, true},
                        {10000, 0.45, -5, false}, {25000, 0.7, -35, false}, {35000, 0.8, -54, false},
                        {37000, 0.8, -56.5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.altitudeFt);
    const double tat = (c.oatC + 273.15) * (1.0 + 0.2 * c.mach * c.mach) - 273.15;
    const double limit = c.takeoff ? TakeoffN1Limit(c.altitudeFt, tat, 0, 0, 1, 1)
                                   : ClimbN1Limit(c.altitudeFt, tat, 0, 0, 0, 0, nullptr);
    EXPECT_GT(N1ForThrottlePosition(100, c.mach, tat, c.altitudeFt, nullptr, nullptr, &model_), limit);
  }
}

TEST_F(SampleAircraft, LeverModelRoundTrips) {
  for (double lever : {0.0, 25.0, 50.0, 75.0, 100.0}) {
    const double n1 = N1ForThrottlePosition(lever, 0.78, -40, 31000, nullptr, nullptr, &model_);
    EXPECT_NEAR(ThrottlePositionForN1(n1, 0.78, -40, 31000, &model_), lever, 1e-6);
  }
}

}  // namespace
