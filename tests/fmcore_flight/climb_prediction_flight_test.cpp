// The T/C the FMC publishes is where the aircraft reaches its level: the
// stand-in aircraft climbs under VNAV from 5000 ft (250 kt to 10000 ft, the
// acceleration to the climb speed, then the Mach) along a straight leg, and
// the T/C the predictions publish early in the climb is compared with where
// it levels, hot and heavy, cold and heavy, and on a standard day light; hot
// and heavy also to a low level reached while the acceleration after 10000 ft
// is still under way, and with a speed constraint on the way (230 kt to its
// fix, then the acceleration to the climb speed where the fix is passed).
#include <gtest/gtest.h>

#include <string>

#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_enums.h"
#include "flight_fixture.h"
#include "flight_geometry.h"

namespace flight {
namespace {

constexpr double kZeroFuelWeightKlb = 268.43;  // the sample aircraft's own, as PERF INIT takes it
constexpr double kFuelLbPerGallon = 6.7;       // the stand-in's fuel density
constexpr double kStartLat = 47.0, kStartLon = -122.3;
constexpr double kEastDeg = 90.0;
constexpr double kRouteLegNm = 200.0;
constexpr int32_t kCostIndex = 80;
// The crew's rule for a published point against where the aircraft does it
// (the T/D's): within 2 nm.
constexpr double kPublishedPointNm = 2.0;
// VNAV's top of climb: within 20 ft of the cruise level.
constexpr double kTopOfClimbBandFt = 20.0;
constexpr double kLongestClimbSeconds = 3600.0;
constexpr double kPredictionPeriodSeconds = 10.0;

// A speed constraint typed on LEGS at a fix on the way: 230/7000A.
constexpr float kConstraintSpeedKt = 230.0f;
constexpr int32_t kConstraintAltitudeFt = 7000;

struct ClimbCase {
  const char* name;
  int isaDeviationC;
  double fuelGallons;  // a quarter in each wing, half in the centre
  int32_t cruiseFt;
  double constrainedFixNm;  // 0: no speed constraint
};

class ClimbPredictionFlightTest : public ::testing::TestWithParam<ClimbCase> {
 protected:
  FlightHarness h;
  HarnessRoutes routes{h.Fmc()};
};

TEST_P(ClimbPredictionFlightTest, PublishedTopOfClimbIsWhereTheAircraftLevels) {
  const ClimbCase& c = GetParam();
  const auto text = [](double v) { return std::to_string(v); };
  h.Run("isa " + std::to_string(c.isaDeviationC));
  h.StartInAir(AirStart{});
  h.Run("aircraft fuel " + text(c.fuelGallons / 4) + " " + text(c.fuelGallons / 2) + " " + text(c.fuelGallons / 4));

  // From the origin east along a great circle, far beyond any T/C; the
  // aircraft starts again on that leg, at its FROM point.
  ASSERT_TRUE(routes.EnterOrigin("KSEA")) << h.Scratchpad();
  ASSERT_TRUE(routes.EnterDestination("KPDX")) << h.Scratchpad();
  if (c.constrainedFixNm > 0.0) {
    RouteLeg* fix = routes.AppendWaypointAlong("C1", kStartLat, kStartLon, kEastDeg, c.constrainedFixNm);
    ASSERT_NE(fix, nullptr);
    // As the LEGS entry 230/7000A writes it.
    fix->constraintFlags = 0;
    fix->speed = kConstraintSpeedKt;
    fix->altitude = kConstraintAltitudeFt;
    fix->altitudeKind = ALT_ABOVE;
  }
  ASSERT_NE(routes.AppendWaypointAlong("E1", kStartLat, kStartLon, kEastDeg, kRouteLegNm), nullptr);
  ASSERT_TRUE(routes.ActivateAndExecute());
  const RouteRecord* route = h.FlownRoute();
  ASSERT_NE(route, nullptr);
  const RouteLeg* e1 = FindLeg(route->legs, 1);  // the first leg: C1 or E1
  ASSERT_NE(e1, nullptr);
  const double fromLat = route->fromLat, fromLon = route->fromLon;
  h.Run("aircraft air " + text(fromLat) + " " + text(fromLon) + " 5000 250 " +
        text(OracleCourseDeg(fromLat, fromLon, e1->lat, e1->lon)));
  PerfRecord& p = h.Fmc().perfAct;
  p.zfw = static_cast<float>(kZeroFuelWeightKlb);
  h.FlySeconds(2.0);
  p.grossWeight = static_cast<float>(p.zfw + p.fuel);
  ASSERT_NEAR(p.grossWeight, kZeroFuelWeightKlb + c.fuelGallons * kFuelLbPerGallon / 1000.0, 1.0);
  p.costIndex = kCostIndex;
  p.cruiseAltitude = c.cruiseFt;
  h.Run("mcp altitude " + std::to_string(c.cruiseFt));
  h.ArmLnav();
  h.Run("mcp vnav");

  // The climb under way, then the frame of a predictions run: the T/C it
  // publishes is measured from where the aircraft is then.
  h.FlySeconds(2.0 * kPredictionPeriodSeconds);
  ASSERT_EQ(h.State().vnavPhase, VNAV_CLIMB);
  const float before = p.tocDistance;
  ASSERT_TRUE(h.FlyUntil([&] { return p.tocDistance != before; }, kPredictionPeriodSeconds + 1.0));
  ASSERT_GT(p.tocDistance, 0.0f);
  const FlightFrame& at = h.Record().Frames().back();
  const double predictedNm = OracleDistanceNm(fromLat, fromLon, at.lat, at.lon) + p.tocDistance;

  const auto altitude = [&] { return h.Record().Frames().back().altitudeFt; };
  ASSERT_TRUE(h.FlyUntil([&] { return altitude() >= c.cruiseFt - kTopOfClimbBandFt; }, kLongestClimbSeconds))
      << "levelled at " << altitude();
  const FlightFrame& top = h.Record().Frames().back();
  const double flownNm = OracleDistanceNm(fromLat, fromLon, top.lat, top.lon);
  EXPECT_NEAR(predictedNm, flownNm, kPublishedPointNm);
}

// About 408,000 lb (the maximum take-off weight) and 300,000 lb. Hot and
// heavy at FL110 the aircraft reaches its level still gaining the climb speed
// it began to gain at 10000 ft; with the speed constraint it climbs at 230 kt
// to C1, 40 nm on, and gains the climb speed after it.
INSTANTIATE_TEST_SUITE_P(HotHeavyColdHeavyStandardLight, ClimbPredictionFlightTest,
                         ::testing::Values(ClimbCase{"IsaPlus30Heavy", 30, 20800.0, 25000, 0.0},
                                           ClimbCase{"IsaMinus30Heavy", -30, 20800.0, 29000, 0.0},
                                           ClimbCase{"IsaLight", 0, 4700.0, 31000, 0.0},
                                           ClimbCase{"IsaPlus30HeavyLowLevel", 30, 20800.0, 11000, 0.0},
                                           ClimbCase{"IsaPlus30HeavySpeedConstraint", 30, 20800.0, 25000, 40.0}),
                         [](const ::testing::TestParamInfo<ClimbCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace flight
