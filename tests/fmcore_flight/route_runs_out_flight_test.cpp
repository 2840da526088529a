// The descent when the route changes under it, flown with LNAV and VNAV
// engaged and the crew's keys: a discontinuity reached (the route runs out
// ahead), and the constraint the descent was built to deleted on LEGS. VNAV
// never leaves the commands of a route that is gone in force: it holds the
// altitude and the speed where the route runs out, and with no constraint
// left it descends on the speed schedule to the MCP altitude.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_enums.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/systems_record.h"
#include "crew_key_presses.h"
#include "flight_fixture.h"
#include "flight_geometry.h"
#include "fmcore/cdu/function_key_codes.h"
#include "fmcore/cdu/keypad_keys.h"
#include "fmcore/nav/leg_list.h"
#include "host/sim/aircraft/aircraft.h"

namespace flight {
// Named: the flight tests are built as one unit.
namespace route_runs_out {

constexpr double kCourse = 180.0;
constexpr double kExbNm = 16.0;  // from the start
constexpr int32_t kMcpAltitudeFt = 2000;
// The crew flies a speed within 10 kt of its target: VNAV's own band reaches
// 10 kt under the speed it plans.
constexpr double kSpeedToleranceKt = 10.0;
// An autopilot's altitude hold keeps within 100 ft of the altitude it holds
// (the altitude alert sounds beyond 200 ft); the level-off from some
// 1000-2000 ft/min takes a few hundred feet more.
constexpr double kLevelOffFt = 500.0;
// 14 CFR 91.117(a): no more than 250 kt below 10,000 ft; the sample aircraft's
// DES restriction is 240/10000, held within the crew's speed tolerance.
constexpr double kBelow10000Kt = 250.0;

struct Extremes {
  double minCas = 1e9, maxCas = 0.0, minAltitude = 1e9, maxAltitude = -1e9;
};

class RouteRunsOutFlightTest : public ::testing::Test, protected CrewKeyPresses {
 protected:
  RouteRunsOutFlightTest() : CrewKeyPresses(h) {}

  // The crew clears the messages shown before typing.
  void ClearMessages() {
    for (int i = 0; i < 5 && !h.Scratchpad().empty(); ++i) Function(FK_CLR);
    ASSERT_EQ(h.Scratchpad(), "");
  }

  // Level at 9000 ft heading south, LNAV and VNAV engaged: EXA 6 nm ahead,
  // EXB 10 nm on, then (with `gap`) a discontinuity before EXC `excNm` from
  // the start. `exbEntry` and `excEntry` (none when empty) are typed on their
  // LEGS lines and executed.
  void FlyingTowardExb(bool gap, const std::string& exbEntry, double excNm = 60.0,
                       const std::string& excEntry = "") {
    AirStart s;
    s.altitudeFt = 9000.0;
    s.trueHeadingDeg = kCourse;
    h.StartInAir(s);
    ASSERT_TRUE(routes.EnterOrigin("KSEA")) << h.Scratchpad();
    ASSERT_TRUE(routes.EnterDestination("KPDX")) << h.Scratchpad();
    ASSERT_NE(routes.AppendWaypointAlong("EXA", s.lat, s.lon, kCourse, 6.0), nullptr);
    ASSERT_NE(routes.AppendWaypointAlong("EXB", s.lat, s.lon, kCourse, kExbNm), nullptr);
    if (gap) { ASSERT_NE(routes.AppendDiscontinuity(), nullptr); }
    ASSERT_NE(routes.AppendWaypointAlong("EXC", s.lat, s.lon, kCourse, excNm), nullptr);
    ASSERT_TRUE(routes.ActivateAndExecute());
    LightLoad(h, 9000);
    h.Run("mcp altitude " + std::to_string(kMcpAltitudeFt));
    h.ArmLnav();
    h.Run("mcp vnav");
    Function(FK_LEGS);
    if (!exbEntry.empty()) {
      Type(exbEntry);
      LineSelect(2, true);
    }
    if (!excEntry.empty()) {
      Type(excEntry);
      LineSelect(gap ? 4 : 3, true);
    }
    Function(FK_EXEC);
    ASSERT_EQ(h.Scratchpad(), "");
    const RouteLeg* exb = FindLeg(h.FlownRoute()->legs, 2);
    ASSERT_EQ(std::string(exb->name), "EXB");
    exbLat = exb->lat;
    exbLon = exb->lon;
  }

  // As FlyingTowardExb with EXB's constraint typed (AT 4000 unless given):
  // the descent toward EXB is under way when this returns.
  void DescendingTowardExb(bool gap, const std::string& exbEntry = "4000") {
    FlyingTowardExb(gap, exbEntry);
    if (HasFailure()) return;
    ASSERT_TRUE(h.FlyUntil([&] { return h.State().vnavPhase == VNAV_DESCENT; }, 180.0));
    ASSERT_TRUE(h.FlyUntil([&] { return h.Autoflight().pitchMode == PITCH_MODE_VNAV; }, 30.0));
    ASSERT_EQ(h.Autoflight().rollMode, ROLL_MODE_LNAV);
  }

  // Flies `seconds`, keeping the extremes of the speed and the altitude.
  Extremes FlyAndWatch(double seconds) {
    Extremes e;
    for (double t = 0.0; t < seconds; t += 0.5) {
      h.FlySeconds(0.5);
      const sim::aircraft::AircraftState& a = h.Aircraft().State();
      e.minCas = std::min(e.minCas, a.calibratedAirspeedKt);
      e.maxCas = std::max(e.maxCas, a.calibratedAirspeedKt);
      e.minAltitude = std::min(e.minAltitude, a.altitudeFt);
      e.maxAltitude = std::max(e.maxAltitude, a.altitudeFt);
    }
    return e;
  }

  double DistanceToExbNm() {
    const auto& at = h.Aircraft().State().position;
    return OracleDistanceNm(at.latitudeDeg, at.longitudeDeg, exbLat, exbLon);
  }

  FlightHarness h;
  HarnessRoutes routes{h.Fmc()};
  double exbLat = 0.0, exbLon = 0.0;
};

// The discontinuity after EXB reached on the way down: VNAV levels where it is
// (VNAV ALT) and the autothrottle holds the speed VNAV had (SPD); LNAV gives
// the autopilot the heading that keeps the track (HDG HLD). Before, the
// descent's idle thrust and its level-off at EXB's altitude stayed in force
// with LNAV and VNAV annunciated, and the speed bled away level at idle.
TEST_F(RouteRunsOutFlightTest, DiscontinuityReachedInTheDescentHoldsAltitudeAndSpeed) {
  DescendingTowardExb(true);
  ASSERT_TRUE(h.FlyUntil([&] { return h.Leg1() == "----"; }, 600.0));
  const double reachedAt = h.Aircraft().State().altitudeFt;
  const int32_t speed = h.Systems().vnavTargetSpeed;
  ASSERT_GT(speed, 0);
  ASSERT_LT(speed, 400) << "a CAS below 10,000 ft";

  const Extremes e = FlyAndWatch(240.0);
  EXPECT_EQ(h.Leg1(), "----");
  EXPECT_EQ(h.Autoflight().pitchMode, PITCH_MODE_VNAV);
  EXPECT_EQ(h.Systems().pitchSubmode, PITCH_SUBMODE_VNAV_ALT);
  EXPECT_EQ(h.Systems().autothrottleSubmode, AT_SUBMODE_SPD);
  EXPECT_EQ(h.Systems().vnavVerticalSpeed, 0);
  EXPECT_EQ(h.Autoflight().rollMode, ROLL_MODE_HDG_HLD);
  EXPECT_EQ(h.Systems().commandedSpeed, speed);
  EXPECT_GE(e.minCas, speed - kSpeedToleranceKt);
  EXPECT_LE(e.maxCas, speed + kSpeedToleranceKt);
  EXPECT_GE(e.minAltitude, reachedAt - kLevelOffFt);
  EXPECT_GE(e.minAltitude, kMcpAltitudeFt);
  EXPECT_LE(e.maxAltitude, reachedAt + kLevelOffFt);
}

// EXB's AT, the one the descent was built to, deleted on LEGS: no AT is left, so
// the descent has no target; it follows the schedule (240 kt below 10,000 ft)
// on pitch down to the MCP altitude. Before, VNAV kept EXB's target, its
// level-off at 4000 ft and the path built to it.
TEST_F(RouteRunsOutFlightTest, TheDescentsConstraintDeletedTheScheduleFlownToTheMcp) {
  DescendingTowardExb(false);
  ASSERT_EQ(std::string(h.Fmc().perfAct.descentConstraintFix), "EXB");
  ASSERT_EQ(h.Leg1(), "EXA");
  ClearMessages();
  Function(FK_DEL);
  LineSelect(2, true);
  Function(FK_EXEC);
  ASSERT_EQ(h.Scratchpad(), "");
  ASSERT_EQ(h.Leg1(), "EXA");
  const RouteLeg* exb = FindLeg(h.FlownRoute()->legs, 2);
  ASSERT_EQ(std::string(exb->name), "EXB");
  ASSERT_TRUE(AltitudeIsPredicted(exb->constraintFlags)) << "the constraint deleted";
  h.FlySeconds(2.0);
  EXPECT_EQ(std::string(h.Fmc().perfAct.descentConstraintFix), "") << "no target from a leg not in the route";
  EXPECT_EQ(h.Systems().constraintAltitude, 99999);

  // Some 6000 ft at an idle descent's 1000 ft/min and more.
  const Extremes e = FlyAndWatch(600.0);
  EXPECT_EQ(h.Autoflight().pitchMode, PITCH_MODE_VNAV);
  EXPECT_LE(e.maxCas, kBelow10000Kt);
  EXPECT_GE(e.minCas, h.Fmc().perfAct.descentRestrictionSpeed - kSpeedToleranceKt);
  EXPECT_GE(e.minAltitude, kMcpAltitudeFt - kLevelOffFt);
  EXPECT_NEAR(h.Aircraft().State().altitudeFt, kMcpAltitudeFt, kLevelOffFt) << "down to the MCP altitude";
}

// The fix before a discontinuity is crossed at its altitude constraint as any
// other fix is: LNAV gives way to the discontinuity up to a mile before the
// fix, but the aircraft still passes it, so the descent goes on to the fix's
// altitude and levels there after it. Before, VNAV levelled where LNAV gave
// way, 150-300 ft above an AT or AT OR BELOW.
struct LastFixCase {
  const char* entry;
  double lowestFt, highestFt;  // at the closest approach to EXB
};
// An AT crossed within 150 ft, an AT OR BELOW or a window's top no more than
// 100 ft above (the limits crews work to at a crossing restriction; the ATP
// certification standards hold an altitude within 100 ft).
constexpr int32_t kAtToleranceFt = 150;
constexpr int32_t kWrongSideFt = 100;
const LastFixCase kLastFixCases[] = {
    {"4000", 4000 - kAtToleranceFt, 4000 + kAtToleranceFt},
    {"4000B", kMcpAltitudeFt, 4000 + kWrongSideFt},
    {"210/4000", 4000 - kAtToleranceFt, 4000 + kAtToleranceFt},
};

class LastFixFlightTest : public RouteRunsOutFlightTest, public ::testing::WithParamInterface<LastFixCase> {};

TEST_P(LastFixFlightTest, TheFixBeforeADiscontinuityIsCrossedAtItsAltitude) {
  {
    const LastFixCase& c = GetParam();
    DescendingTowardExb(true, c.entry);
    if (HasFailure()) return;
    double closest = 1e9, altitudeThere = 0.0;
    for (double t = 0.0; t < 600.0; t += 0.5) {
      h.FlySeconds(0.5);
      const double d = DistanceToExbNm();
      if (d < closest) {
        closest = d;
        altitudeThere = h.Aircraft().State().altitudeFt;
      } else if (h.Leg1() == "----" && d > closest + 1.0) {
        break;  // a mile past it
      }
    }
    ASSERT_EQ(h.Leg1(), "----");
    ASSERT_LT(closest, 0.5) << "LNAV flies over EXB";
    EXPECT_GE(altitudeThere, c.lowestFt);
    EXPECT_LE(altitudeThere, c.highestFt);
    // After the fix the aircraft levels: no lower than the fix's altitude
    // less the level-off.
    const Extremes e = FlyAndWatch(120.0);
    EXPECT_GE(e.minAltitude, c.lowestFt - kLevelOffFt);
    EXPECT_EQ(h.Systems().pitchSubmode, PITCH_SUBMODE_VNAV_ALT);
    EXPECT_EQ(h.Systems().vnavVerticalSpeed, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(EntriesAtTheFix, LastFixFlightTest, ::testing::ValuesIn(kLastFixCases));

// A constraint behind a discontinuity is not planned to: what follows the
// discontinuity is not the route the aircraft flies until the crew joins it.
// EXC (AT 1000) 4 nm past the discontinuity after EXB: with nothing before the
// discontinuity the descent has no target and the aircraft stays level; with
// AT OR BELOW 5000 at EXB the descent is planned to EXB. Either way the crew is
// never shown a path to EXC: VNAV's deviation stays within the 300 ft crews
// fly a path to and DRAG REQUIRED never comes. Before, the path went on through
// the discontinuity down to EXC, thousands of feet under the aircraft.
struct GapCase {
  const char* exbEntry;
};
constexpr int32_t kPathDeviationFt = 300;
constexpr double kExcNm = kExbNm + 4.0;
constexpr int32_t kExcAltitudeFt = 1000;
const GapCase kGapCases[] = {{""}, {"5000B"}};

class GapFlightTest : public RouteRunsOutFlightTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(GapFlightTest, NoDescentPathIsBuiltThroughADiscontinuity) {
  {
    const GapCase& c = GetParam();
    FlyingTowardExb(true, c.exbEntry, kExcNm, std::to_string(kExcAltitudeFt));
    if (HasFailure()) return;
    ASSERT_EQ(std::string(FindLeg(h.FlownRoute()->legs, 4)->name), "EXC");
    int32_t worstDeviation = 0;
    bool dragRequired = false, excTargeted = false;
    for (double t = 0.0; t < 600.0 && h.Leg1() != "----"; t += 0.5) {
      h.FlySeconds(0.5);
      worstDeviation = std::max(worstDeviation, std::abs(h.Systems().verticalDeviation));
      dragRequired = dragRequired || h.Scratchpad() == "DRAG REQUIRED";
      excTargeted = excTargeted || std::string(h.Fmc().perfAct.descentConstraintFix) == "EXC" ||
                    h.Systems().constraintAltitude == kExcAltitudeFt;
    }
    ASSERT_EQ(h.Leg1(), "----");
    EXPECT_LE(worstDeviation, kPathDeviationFt);
    EXPECT_FALSE(dragRequired);
    EXPECT_FALSE(excTargeted);
    EXPECT_GE(h.Aircraft().State().altitudeFt, std::string(c.exbEntry).empty() ? 9000.0 - kLevelOffFt : kMcpAltitudeFt);
  }
}

INSTANTIATE_TEST_SUITE_P(EntriesBeforeTheGap, GapFlightTest, ::testing::ValuesIn(kGapCases));

}  // namespace route_runs_out
}  // namespace flight
