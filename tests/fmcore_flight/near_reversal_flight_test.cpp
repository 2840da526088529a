// A route that turns at a fix, from a right angle to a turn back by more than
// a fly-by turn takes, flown in the descent with LNAV and VNAV engaged, the
// crossings at the fix and below the turn typed on LEGS: a fly-by fix is
// passed on its arc, a turn back flown over the fix at its altitude, the
// aircraft turns at the bank limit and joins the leg out, the crossing after
// it is met, and the vertical deviation VNAV publishes follows the aircraft
// through the turn and its sequencing, at the speeds and in the winds of the
// table. Before, LNAV's lead, cut short by the ground speed, began the turn
// late, the fix was sequenced miles short and passed miles off, and the
// deviation jumped by thousands of feet as the turn was sequenced; a turn
// back of 179 degrees whose semicircle ended farther from the next fix than
// it began was measured as the semicircle alone once the fix was sequenced
// (and the path jumped back 16 nm a few seconds later).
// Judged against GeographicLib's distances and the turn at 25 degrees of bank
// worked out here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/turn_back_rule.h"
#include "common/geo/angle_units.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/systems_record.h"
#include "crew_key_presses.h"
#include "flight_fixture.h"
#include "flight_geometry.h"
#include "fmcore/cdu/function_key_codes.h"
#include "host/sim/aircraft/aircraft.h"

namespace flight {
// Named: the flight tests are built as one unit.
namespace near_reversal {

constexpr double kInboundCourse = 0.0;
// Above the speed transition: the descent through the turn at one speed.
constexpr double kStartFt = 19000.0;
constexpr int32_t kRevAtFt = 17000;
constexpr int32_t kExdAtFt = 11000;
constexpr int32_t kMcpAltitudeFt = 10000;
// RNAV 1: the aircraft within 1 nm of the path it is to fly (its total system
// error, ICAO Doc 9613), a fix flown over passed within it.
constexpr double kRnavNm = 1.0;
// An AT crossed within 150 ft (the limit crews work to at a crossing
// restriction).
constexpr double kAtToleranceFt = 150.0;
// The steepest path the aircraft holds (idle with the speedbrake, some
// 450 ft/nm): the most the path's altitude moves for a distance flown.
constexpr double kSteepestPathFtPerNm = 450.0;
// VNAV gives a difference carried across a sequencing back at 300 ft/min,
// half the 300 ft crews fly a path within a minute: the path moves so much
// more under the aircraft.
constexpr double kEaseFtPerMin = 300.0;
constexpr double kBankDeg = 25.0;
constexpr double kTickSec = 0.5;

struct ReversalCase {
  double turnDeg;  // at REV, right positive
  int windFromDeg;
  int windKt;
  int revSpeedKt;  // a speed typed with REV's crossing; 0: the descent's own
};

class NearReversalFlightTest : public ::testing::TestWithParam<ReversalCase>, protected CrewKeyPresses {
 protected:
  NearReversalFlightTest() : CrewKeyPresses(h) {}

  FlightHarness h;
  HarnessRoutes routes{h.Fmc()};
};

double BankRadiusNm(double tasKt) {
  const double v = tasKt * 6076.12 / 3600.0;
  return v * v / (32.174 * std::tan(geo::kFullPiAngles.ToRadians(kBankDeg))) / 6076.12;
}

// How far inside a fix a fly-by turn of `turnDeg` at 25 degrees of bank and
// `tasKt` passes it (the arc tangent to both legs), with what the wind
// carries the aircraft in the time of the turn; 0 for a fix flown over.
double FlyByInsideNm(double turnDeg, double tasKt, double windKt) {
  if (std::fabs(turnDeg) > turn_back::kWidestFlyByTurnDeg) return 0.0;
  const double radius = BankRadiusNm(tasKt);
  const double halfRad = geo::kFullPiAngles.ToRadians(std::fabs(turnDeg) / 2.0);
  const double turnHours = radius * 2.0 * halfRad / tasKt;
  return radius * (1.0 / std::cos(halfRad) - 1.0) + windKt * turnHours;
}

// The farthest a turn begun over REV reaches beyond the line of the leg out,
// at 25 degrees of bank and `tasKt`, with the wind carrying the aircraft
// through it: the circle's centre lies a radius off the inbound course, its
// far side a radius beyond that, and the wind moves it by as much as blows
// in the time of the turn.
double FlyOverReachNm(double turnDeg, double tasKt, double windKt) {
  const double radius = BankRadiusNm(tasKt);
  const double centreOffLine = radius * std::fabs(std::cos(geo::kFullPiAngles.ToRadians(180.0 - std::fabs(turnDeg))));
  const double turnHours = radius * geo::kFullPiAngles.ToRadians(std::fabs(turnDeg)) / tasKt;
  return centreOffLine + radius + windKt * turnHours;
}

TEST_P(NearReversalFlightTest, FlownOverTheFixTheNextCrossedAndTheDeviationContinuous) {
  const ReversalCase& c = GetParam();
  AirStart s;
  s.altitudeFt = kStartFt;
  s.trueHeadingDeg = kInboundCourse;
  s.windFromTrueDeg = c.windFromDeg;
  s.windKt = c.windKt;
  h.StartInAir(s);
  ASSERT_TRUE(routes.EnterOrigin("KSEA")) << h.Scratchpad();
  ASSERT_TRUE(routes.EnterDestination("KPDX")) << h.Scratchpad();
  // The route runs from the origin, the FROM point once it is activated.
  const double fromLat = routes.Route(1).originLat, fromLon = routes.Route(1).originLon;
  ASSERT_NE(routes.AppendWaypointAlong("EXA", fromLat, fromLon, kInboundCourse, 6.0), nullptr);
  const RouteLeg* rev = routes.AppendWaypointAlong("REV", fromLat, fromLon, kInboundCourse, 22.0);
  ASSERT_NE(rev, nullptr);
  const double revLat = rev->lat, revLon = rev->lon;
  const double outCourse = std::fmod(kInboundCourse + c.turnDeg + 360.0, 360.0);
  const RouteLeg* exc = routes.AppendWaypointAlong("EXC", revLat, revLon, outCourse, 20.0);
  ASSERT_NE(exc, nullptr);
  const double excLat = exc->lat, excLon = exc->lon;
  const RouteLeg* exd = routes.AppendWaypointAlong("EXD", revLat, revLon, outCourse, 32.0);
  ASSERT_NE(exd, nullptr);
  const double exdLat = exd->lat, exdLon = exd->lon;
  ASSERT_NE(routes.AppendWaypointAlong("EXE", exdLat, exdLon, std::fmod(outCourse + 30.0, 360.0), 10.0), nullptr);
  ASSERT_TRUE(routes.ActivateAndExecute());
  // In the air at the FROM point on the first leg's course.
  h.Run("aircraft air " + std::to_string(fromLat) + " " + std::to_string(fromLon) + " " +
        std::to_string(static_cast<int>(kStartFt)) + " 250 " + std::to_string(kInboundCourse));
  LightLoad(h, static_cast<int32_t>(kStartFt));
  h.Run("mcp altitude " + std::to_string(kMcpAltitudeFt));
  h.ArmLnav();
  h.Run("mcp vnav");
  // REV AT 17000 and EXD AT 11000 typed on their LEGS lines: the descent
  // runs through the turn back.
  Function(FK_LEGS);
  Type((c.revSpeedKt > 0 ? std::to_string(c.revSpeedKt) + "/" : std::string()) + std::to_string(kRevAtFt));
  LineSelect(2, true);
  Type(std::to_string(kExdAtFt));
  LineSelect(4, true);
  Function(FK_EXEC);
  ASSERT_EQ(h.Scratchpad(), "");

  double closestRev = 1e9, revAltitude = 0.0, revTas = 0.0, farthestOut = 0.0, closestExc = 1e9;
  double closestExd = 1e9, exdAltitude = 0.0;  // EXD's crossing read where the aircraft passes nearest
  double worstJump = 0.0, worstJumpAt = 0.0;
  bool revPassed = false;
  std::string lastLeg1 = h.Leg1();
  int32_t lastDeviation = 0;
  double lastAltitude = 0.0;
  bool lastOnPath = false;
  for (double t = 0.0; t < 40 * 60.0 && lastLeg1 != "EXE"; t += kTickSec) {
    h.FlySeconds(kTickSec);
    const sim::aircraft::AircraftState& a = h.Aircraft().State();
    const double lat = a.position.latitudeDeg, lon = a.position.longitudeDeg;
    const double toRev = OracleDistanceNm(lat, lon, revLat, revLon);
    if (toRev < closestRev) {
      closestRev = toRev;
      revTas = a.trueAirspeedKt;
      revAltitude = a.altitudeFt;
    }
    const std::string leg1 = h.Leg1();
    if (leg1 == "EXC") revPassed = true;
    if (revPassed && leg1 == "EXC") {
      // Beyond the leg out's line on the side the turn swings out to.
      const double across = OracleCrossTrackNm(revLat, revLon, excLat, excLon, lat, lon);
      farthestOut = std::max(farthestOut, c.turnDeg > 0.0 ? -across : across);
    }
    const double toExc = OracleDistanceNm(lat, lon, excLat, excLon);
    closestExc = std::min(closestExc, toExc);
    const double toExd = OracleDistanceNm(lat, lon, exdLat, exdLon);
    if (toExd < closestExd) {
      closestExd = toExd;
      exdAltitude = a.altitudeFt;
    }
    // The deviation moves with the aircraft and with the path's altitude
    // where it is: the path no more than its steepest over the way flown.
    // Read up to EXD, the end of the descent.
    const bool onPath = h.State().vnavPhase == VNAV_DESCENT && h.Autoflight().pitchMode == PITCH_MODE_VNAV &&
                        (leg1 == "REV" || leg1 == "EXC" || leg1 == "EXD");
    const int32_t deviation = h.Systems().verticalDeviation;
    if (onPath && lastOnPath) {
      const double pathMoved = std::fabs((deviation - lastDeviation) - (a.altitudeFt - lastAltitude));
      const double allowed = a.groundSpeedKt * kTickSec / 3600.0 * kSteepestPathFtPerNm + kEaseFtPerMin * kTickSec / 60.0 +
                             1.0;  // 1 ft: whole feet
      if (pathMoved - allowed > worstJump) {
        worstJump = pathMoved - allowed;
        worstJumpAt = t;
      }
    }
    lastOnPath = onPath;
    lastDeviation = deviation;
    lastAltitude = a.altitudeFt;
    lastLeg1 = leg1;
  }
  ASSERT_EQ(lastLeg1, "EXE") << "EXD passed";
  EXPECT_LE(closestRev, FlyByInsideNm(c.turnDeg, revTas, c.windKt) + kRnavNm) << "REV passed on its turn";
  EXPECT_NEAR(revAltitude, kRevAtFt, kAtToleranceFt);
  EXPECT_LE(farthestOut, FlyOverReachNm(c.turnDeg, revTas, c.windKt) + kRnavNm) << "the turn back no wider than a "
                                                                                    "fly-over's";
  EXPECT_LE(closestExc, kRnavNm);
  EXPECT_NEAR(exdAltitude, kExdAtFt, kAtToleranceFt);
  EXPECT_LE(worstJump, 0.0) << "the path's altitude jumped at " << worstJumpAt << " s";
}

INSTANTIATE_TEST_SUITE_P(Reversals, NearReversalFlightTest,
                         ::testing::Values(ReversalCase{165.0, 0, 0, 0},      // still air
                                           ReversalCase{-160.0, 270, 40, 0},  // left, the wind across
                                           ReversalCase{170.0, 0, 50, 0},     // into the wind, out with it
                                           // Turned back all but straight: in still air, and with
                                           // the wind behind into the fix (the semicircle ends
                                           // farther from the next fix than it began), slowed or
                                           // not, and across.
                                           ReversalCase{179.0, 0, 0, 0}, ReversalCase{-179.0, 180, 40, 230},
                                           ReversalCase{179.0, 180, 40, 0}, ReversalCase{-179.0, 90, 40, 0},
                                           // Fly-by turns: a right angle, the widest flown by.
                                           ReversalCase{-90.0, 200, 50, 230}, ReversalCase{150.0, 0, 0, 230},
                                           ReversalCase{-150.0, 180, 30, 0}),
                         [](const ::testing::TestParamInfo<ReversalCase>& i) {
                           const ReversalCase& c = i.param;
                           return std::string(c.turnDeg < 0.0 ? "Left" : "Right") +
                                  std::to_string(static_cast<int>(std::fabs(c.turnDeg))) + "Wind" +
                                  std::to_string(c.windFromDeg) + "At" + std::to_string(c.windKt) +
                                  (c.revSpeedKt > 0 ? "Speed" + std::to_string(c.revSpeedKt) : std::string());
                         });

}  // namespace near_reversal
}  // namespace flight
