// The air-data record's drag, idle thrust (with its inlet ram term), idle and
// maximum lever positions and trim, and an engine's fuel flow (the same ram term),
// worked out here from the published formulas on a small model whose tables are
// simple enough to read off by hand, at two flight conditions.
#include <gtest/gtest.h>

#include <cmath>

#include "acsys/engines/engine_indications.h"
#include "common/geo/angle_units.h"
#include "common/sim/sim_tokens.h"
#include "services_fixture.h"

namespace {

struct Condition {
  const char* name;
  double mach, delta, oat, aoa, flap, gear, spoiler, bankDeg, cg, thrustEach;
};

class AirDataByHand : public ServicesTest, public ::testing::WithParamInterface<Condition> {
 protected:
  void SetUp() override {
    model_.engineCount = 2;
    model_.wingArea = 3050;
    model_.wingSpan = 156;
    model_.aspectRatio = 156.0 * 156.0 / 3050;
    model_.oswaldEfficiency = 0.85;
    model_.wingRootChord = 28 * 12;
    model_.emptyWeight = 180000;
    model_.payloadTotal = 30000;
    model_.flapLimit = 0.52;
    model_.spoilerLimit = 0.78;
    model_.cdZeroLift = 0.018;
    model_.cdFlaps = 0.14;
    model_.cdGear = 0.02;
    model_.cdSpoilers = 0.05;
    model_.clFlaps = 1.1;
    model_.clSpoilers = -0.4;
    model_.cmElevator = -1.25;
    model_.cmFlaps = -0.12;
    model_.cmGear = 0.01;
    model_.cmSpoilers = -0.03;
    model_.staticThrust = 60000;
    model_.inletArea = 40;
    model_.fuelFlowScalar = 0.578;
    // Mach tables rising by 10 (drag) and 4 (moment) units of 1/2048 every 0.2 Mach.
    for (int i = 0; i < kMachTableEntries; ++i) {
      model_.machDragTable[i] = static_cast<uint16_t>(100 + 10 * i);
      model_.machMomentTable[i] = static_cast<uint16_t>(40 + 4 * i);
    }
    Points(model_.liftCurveTable, {{-0.2, -1.0}, {0.3, 2.0}});
    Points(model_.liftMachTable, {{0.0, 1.0}, {1.0, 0.8}});
    Points(model_.momentAlphaTable, {{-0.2, 0.05}, {0.3, -0.1}});
    Points(model_.pressureTable, {{0.0, 1.25}, {100000.0, 1.25}});
    Constant(model_.thrustTable, 0.25);
    Constant(model_.fuelFlowTable, 0.02);
    // Corrected N1 = 10 + thrust at Mach 0 and 15 + thrust at Mach 0.8, on the fixed
    // thrust keys; corrected thrust = lever x (110 - 20 x pressure term).
    const double thrustKeys[14] = {0, 0, 10, 20, 30, 40, 50, 60, 65, 70, 80, 90, 100, 110};
    model_.thrustToN1Table.rows = 14;
    model_.thrustToN1Table.columns = 3;
    model_.thrustToN1Table.grid[0][2] = 0.8;
    for (int r = 1; r < 14; ++r) {
      model_.thrustToN1Table.grid[r][0] = thrustKeys[r];
      model_.thrustToN1Table.grid[r][1] = 10 + thrustKeys[r];
      model_.thrustToN1Table.grid[r][2] = 15 + thrustKeys[r];
    }
    const double leverKeys[9] = {0, 0, 0.142857, 0.285714, 0.428571, 0.571428, 0.714285, 0.857142, 1.0};
    model_.leverToThrustTable.rows = 9;
    model_.leverToThrustTable.columns = 3;
    for (int r = 1; r < 9; ++r) {
      model_.leverToThrustTable.grid[r][0] = leverKeys[r];
      model_.leverToThrustTable.grid[r][1] = 110 * leverKeys[r];
      model_.leverToThrustTable.grid[r][2] = 90 * leverKeys[r];
    }
  }
  static void Points(PerformancePointList& list, std::initializer_list<PerformancePoint> points) {
    list.count = static_cast<int32_t>(points.size());
    int i = 0;
    for (const auto& p : points) list.points[i++] = p;
  }
  // Corrected N1 0..120 by Mach 0..1, one value in every cell.
  static void Constant(PerformanceTable& t, double value) {
    t.rows = 4;
    t.columns = 3;
    t.grid[0][1] = 0.0;
    t.grid[0][2] = 1.0;
    for (int r = 1; r < 4; ++r) {
      t.grid[r][0] = 40.0 * (r - 1);
      t.grid[r][1] = t.grid[r][2] = value;
    }
  }
};

// These fields were checked only against the module's own functions.
TEST_P(AirDataByHand, DragIdleThrustLeversAndTrimFollowTheFormulas) {
  const Condition& c = GetParam();
  panel_.SetToken(simtoken::kOnGround, 0);
  panel_.SetToken(simtoken::kMach, c.mach * 20480);
  panel_.SetToken(simtoken::kAmbientPressure, c.delta * 16384);
  panel_.SetToken(simtoken::kOutsideAirTemperature, c.oat);
  panel_.SetToken(simtoken::kAltitudeFt, 12000);
  panel_.SetToken(simtoken::kInletTemperature, (c.oat + 5) / 256);  // T2
  panel_.SetToken(simtoken::kAngleOfAttack, c.aoa);
  panel_.SetToken(simtoken::kFlapHandle, c.flap);
  panel_.SetToken(simtoken::kGearHandle, c.gear);
  panel_.SetToken(simtoken::kSpoilerHandle, c.spoiler);
  panel_.SetToken(simtoken::kBank, c.bankDeg);
  panel_.SetToken(simtoken::kCentreOfGravity, c.cg);
  panel_.SetToken(simtoken::kEngine1Thrust, c.thrustEach);
  panel_.SetToken(simtoken::kEngine2Thrust, c.thrustEach);
  panel_.SetToken(simtoken::kFuelTank1, 2000);
  range_.minN1 = 32;  // the lever range in the air
  range_.maxN1 = 100;
  Tick();

  // Air.
  const double theta = (c.oat + 273.15) / 288.15;
  const double ram = 1 + c.mach * c.mach / 5;
  const double deltaT = std::pow(ram, 3.5) * c.delta;
  const double thetaT = theta * ram;
  const double rho = 2116.2166 * c.delta / ((c.oat + 273.15) * 3089.81);
  const double v = std::sqrt(theta) * c.mach * 661.4786 * 1.6878056;  // ft/s
  const double q = rho * 0.5 * v * v;
  const double s = 3050;
  const double ar = 156.0 * 156.0 / 3050;

  // Drag: Mach term (100 + 50 M) / 2048, lift from the straight lift curve.
  const double c0 = -1.0 + (c.aoa + 0.2) * 6.0;
  const double c1 = c0 + 1.1 * 0.52 * c.flap / 16384;
  const double induced = c1 * c1 / (ar * geo::kPiTo9Places * 0.85);
  const double cd = 0.14 * 0.52 * c.flap / 16384 + (100 + 50 * c.mach) / 2048 + 0.018 + induced +
                    0.02 * c.gear / 16384 + 0.05 * 0.78 * c.spoiler / 16384;
  ASSERT_GT(q * s * cd, 1000.0);
  EXPECT_NEAR(air_.drag, q * s * cd, 1e-6 * q * s * cd);

  // Idle thrust: table thrust less the inlet's ram drag, both engines.
  const double idle = 2 * (0.25 * 60000 * deltaT - v / 32.2 * 40 * 0.02 * deltaT / std::sqrt(thetaT));
  ASSERT_GT(idle, 1000.0);
  EXPECT_NEAR(air_.idleThrust, idle, 1e-6 * std::fabs(idle));

  // An engine's fuel flow at 85 % N1: the same table thrust less ram term, scaled.
  const double flow = (0.25 * 60000 * deltaT - v / 32.2 * 40 * 0.02 * deltaT / std::sqrt(thetaT)) * 0.578;
  ASSERT_GT(flow, 1321.0);
  ASSERT_LT(flow, 34000.0);
  EXPECT_NEAR(acsys::ModelFuelFlow(85, air_, model_), flow, 1e-6 * flow);

  // Lever positions (0..16384) for the idle and maximum N1: corrected N1, the thrust
  // it takes at this Mach, the lever that gives that thrust at this pressure.
  const double t2 = c.oat + 5;
  const double delta12000 = std::pow(1 - 6.8755856e-06 * 12000, 5.2558797);
  const double k = (1 / delta12000 - 1) / 21.75;
  auto lever = [&](double n1) {
    const double corrected = n1 / std::sqrt((t2 + 273.15) / 288.15);
    const double thrustNeeded = corrected - 10 - 5 * (c.mach / 0.8);
    return thrustNeeded / (110 - 20 * k) * 100 * 163.84;
  };
  EXPECT_NEAR(air_.idleLeverPosition, lever(32), 1e-3);
  EXPECT_NEAR(air_.maxLeverPosition, lever(100), 1e-3);
  ASSERT_GT(lever(32), 1000);
  ASSERT_LT(lever(100), 16384);

  // Trim: the angle that gives the lift the weight needs, then the moment balance.
  const double w = 180000 + 30000 + 2000 * 6.7;
  const double thrust = 2 * c.thrustEach;
  const double cl = (w / std::cos(c.bankDeg * geo::kPiTo9Places / 180) - std::fabs(thrust * std::sin(c.aoa))) / (q * s);
  const double base = cl / (1 - 0.2 * c.mach) - (-0.4) * 0.78 * c.spoiler / 16384 - 1.1 * 0.52 * c.flap / 16384;
  const double alpha = -0.2 + (base + 1.0) / 6.0;
  ASSERT_GT(alpha, -0.2);
  ASSERT_LT(alpha, 0.3);
  const double cm = (40 + 20 * c.mach) / 2048 + 0.018 + (-0.03 * c.spoiler - 0.12 * c.flap + 0.01 * c.gear) / 16384 +
                    (0.05 - 0.3 * (alpha + 0.2));
  const double moment = -cm + (c.cg - 0.25) * w / (q * s) + thrust * 6.58 / (28 * 12) * 12 / (q * s);
  const double trim = moment / 1.25 / -1.25;
  ASSERT_GT(std::fabs(trim), 0.01);
  EXPECT_NEAR(air_.trim, trim, 1e-6 * std::fabs(trim));
}

INSTANTIATE_TEST_SUITE_P(
    Flight, AirDataByHand,
    ::testing::Values(Condition{"CleanCruise", 0.8, 0.5, -30, 0.05, 0, 0, 0, 0, 0.27, 12000},
                      Condition{"ApproachInATurn", 0.3, 0.9, 10, 0.1, 8192, 16384, 4096, 20, 0.22, 9000}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
