// The descent down to a fix whose constraint sits at the altitude of the
// descent's speed transition (240 kt at 10000 ft, the FMC's default), flown
// with LNAV and VNAV engaged and the crew's keys. The 240 kt must be reached
// by 10000 ft, so the slowing from the descent speed belongs on the path
// above the fix: planned to reach the fix still at the descent speed, the
// aircraft has to level at 10000 ft to slow while the path goes on down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "common/fmc/fmc_state_enums.h"
#include "common/systems/autoflight_record.h"
#include "crew_key_presses.h"
#include "flight_fixture.h"
#include "flight_geometry.h"
#include "fmcore/cdu/function_key_codes.h"
#include "fmcore/nav/leg_list.h"
#include "host/sim/aircraft/aircraft.h"

namespace flight {
// Named: the flight tests are built as one unit.
namespace restriction_level_target {

constexpr double kCourse = 180.0;
constexpr double kStartAltitudeFt = 16000.0;
constexpr double kStartCasKt = 300.0;
constexpr int32_t kMcpAltitudeFt = 1000;
constexpr double kTransitionFt = 10000.0;
constexpr double kTransitionKt = 240.0;
// The crew's limits the flight matrix holds a descent to
// (tests/flight_generator/crew_tolerances.h): the path within 300 ft from
// 3 nm past the T/D, a speed at a restriction within 5 kt, an AT crossed
// within 150 ft and an AT OR BELOW no more than 100 ft over.
constexpr double kPathToleranceFt = 300.0;
constexpr double kPathFromTdNm = 3.0;
constexpr double kSpeedToleranceKt = 5.0;
constexpr double kAtToleranceFt = 150.0;
constexpr double kWrongSideFt = 100.0;
constexpr double kFixReachNm = 2.0;
constexpr double kKtToNmPerSecond = 1.0 / 3600.0;

struct Case {
  const char* entry;  // typed on LEGS at EXB
  bool at;            // an AT (else an AT OR BELOW)
};

// Level at 16000 ft heading south at 300 kt: EXA 6 nm ahead, EXB 45 nm on
// with the constraint at 10000 ft, EXC AT 3000 40 nm past EXB, on the same
// course. The idle path from EXC would pass EXB near 15000 ft: the path is
// built down to EXB at 10000 ft either way.
class RestrictionLevelTargetFlightTest : public ::testing::TestWithParam<Case>, protected CrewKeyPresses {
 protected:
  RestrictionLevelTargetFlightTest() : CrewKeyPresses(h) {}

  void Cruising(const Case& c) {
    AirStart s;
    s.altitudeFt = kStartAltitudeFt;
    s.casKt = kStartCasKt;
    s.trueHeadingDeg = kCourse;
    h.StartInAir(s);
    ASSERT_TRUE(routes.EnterOrigin("KSEA")) << h.Scratchpad();
    ASSERT_TRUE(routes.EnterDestination("KPDX")) << h.Scratchpad();
    ASSERT_NE(routes.AppendWaypointAlong("EXA", s.lat, s.lon, kCourse, 6.0), nullptr);
    ASSERT_NE(routes.AppendWaypointAlong("EXB", s.lat, s.lon, kCourse, 45.0), nullptr);
    ASSERT_NE(routes.AppendWaypointAlong("EXC", s.lat, s.lon, kCourse, 85.0), nullptr);
    ASSERT_TRUE(routes.ActivateAndExecute());
    LightLoad(h, static_cast<int32_t>(kStartAltitudeFt));
    h.Run("mcp altitude " + std::to_string(kMcpAltitudeFt));
    h.ArmLnav();
    h.Run("mcp vnav");
    // The constraints typed on LEGS: EXB line 2, EXC line 3.
    Function(FK_LEGS);
    Type(c.entry);
    LineSelect(2, true);
    Type("3000");
    LineSelect(3, true);
    Function(FK_EXEC);
    ASSERT_EQ(h.Scratchpad(), "");
    const RouteLeg* leg = FindLeg(h.FlownRoute()->legs, 2);
    ASSERT_NE(leg, nullptr);
    ASSERT_EQ(std::string(leg->name), "EXB");
    exbLat = leg->lat;
    exbLon = leg->lon;
    ASSERT_TRUE(h.FlyUntil([&] { return h.State().vnavPhase == VNAV_DESCENT; }, 600.0));
  }

  // Flies until EXB is a mile behind: the largest deviation from the path
  // from 3 nm past the T/D (measured along the ground flown), and the
  // altitude and speed where EXB is passed closest.
  void FlyPastExb() {
    double flownNm = 0.0;
    double closest = 1e9;
    for (double t = 0.0; t < 1800.0; t += 0.5) {
      h.FlySeconds(0.5);
      AnswerDragRequired();
      const auto& a = h.Aircraft().State();
      flownNm += a.groundSpeedKt * 0.5 * kKtToNmPerSecond;
      if (flownNm >= kPathFromTdNm)
        worstDeviationFt = std::max(worstDeviationFt, std::fabs(static_cast<double>(h.Systems().verticalDeviation)));
      const double d = OracleDistanceNm(a.position.latitudeDeg, a.position.longitudeDeg, exbLat, exbLon);
      if (d < closest) {
        closest = d;
        altitudeAtExb = a.altitudeFt;
        casAtExb = a.calibratedAirspeedKt;
      }
      if (a.altitudeFt <= kTransitionFt && casAtTransition == 0.0) casAtTransition = a.calibratedAirspeedKt;
      if (closest < kFixReachNm && d > closest + 1.0) break;
    }
    closestToExb = closest;
  }

  FlightHarness h;
  HarnessRoutes routes{h.Fmc()};
  double exbLat = 0.0, exbLon = 0.0;
  double worstDeviationFt = 0.0, altitudeAtExb = 0.0, casAtExb = 0.0, casAtTransition = 0.0, closestToExb = 1e9;
};

// The fix is crossed at 10000 ft at 240 kt, the path followed within the
// crew's 300 ft all the way down to it. Before, the path reached the fix at
// 300 kt and jumped to 240 kt there: the aircraft levelled at 10000 ft to
// slow and stood up to 1600 ft above the path going on down.
TEST_P(RestrictionLevelTargetFlightTest, SlowsOnThePathAboveTheFix) {
  const Case c = GetParam();
  Cruising(c);
  if (HasFailure()) return;
  FlyPastExb();
  ASSERT_LT(closestToExb, kFixReachNm) << "LNAV flies the route";
  EXPECT_LE(worstDeviationFt, kPathToleranceFt);
  EXPECT_LE(casAtTransition, kTransitionKt + kSpeedToleranceKt);
  EXPECT_LE(casAtExb, kTransitionKt + kSpeedToleranceKt);
  if (c.at) EXPECT_NEAR(altitudeAtExb, kTransitionFt, kAtToleranceFt);
  else EXPECT_LE(altitudeAtExb, kTransitionFt + kWrongSideFt);
}

INSTANTIATE_TEST_SUITE_P(AtTheTransitionAltitude, RestrictionLevelTargetFlightTest,
                         ::testing::Values(Case{"10000", true}, Case{"10000B", false}));

}  // namespace restriction_level_target
}  // namespace flight
