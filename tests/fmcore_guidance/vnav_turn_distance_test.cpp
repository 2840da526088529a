// VNAV's distance to go along the path LNAV flies: a 140-degree fly-by turn at
// TURN onto the 6.4 nm leg to FINAL (AT 5000 ft, the end of descent) cuts the
// corner, so the path position, and the deviation read from it, come from the
// distance along the arc, not from fix to fix. The corners are those the last
// prediction run worked out, the same the path was built with.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "common/geo/angle_units.h"
#include "common/perf/isa_airspeeds.h"
#include "fmcore/guidance/guidance_maths.h"
#include "fmcore/guidance/vnav_turn_distance.h"
#include "tests/fmcore_guidance/vertical_guidance_fixture.h"

namespace {

constexpr double kTurnDeg = 140.0;
constexpr double kFinalLegNm = 6.4;

class VnavTurnDistance : public VerticalGuidanceTest {
 protected:
  VnavTurnDistance() {
    Descending(2000);
    StraightPath();
    RouteBuilder in(Route(), kBaseLat, kBaseLon, 0.0);
    RouteLeg& turn = in.Leg("TURN", kDescAt);
    turn.speed = 250.0f;  // predicted at the fix
    turn.altitude = 6000;
    RouteBuilder out(Route(), turn.lat, turn.lon, kTurnDeg);
    ConstrainAltitude(out.Leg("FINAL", kFinalLegNm, LEG_STAR), ALT_AT, 5000);
    out.Finish();
    std::strcpy(m_.perfAct.endOfDescentFix, "FINAL");
    std::strcpy(m_.perfAct.descentConstraintFix, "FINAL");
    MeasureTurns();
  }

  // What a prediction run does first: the corners of the route as it stands.
  void MeasureTurns() {
    RefreshTurnCuts(m_.guidance.turnCuts, Route(), &autoflight_, m_.guidance.trueAirspeed, kBaseLat, kBaseLon);
  }

  // The distance flown from `before` nm ahead of TURN to FINAL: the straight
  // line to where the turn begins, the arc (at 25 degrees of bank, its tangent
  // no longer than the leg it rolls out on) and the line after it.
  static double FlownToFinal(double before) {
    const double tas = IsaCasToTas(250.0, 6000.0) * 1.6878;
    const double radius = tas * tas / (std::tan(geo::DegreesToRadians(25.0)) * 32.2) / 6080.0;
    const double half = std::tan(kTurnDeg / 2.0 * geo::kPi / 180.0);
    const double tangent = std::min(radius * half, kFinalLegNm);
    const double arc = tangent / half * kTurnDeg * geo::kPi / 180.0;
    return (before - tangent) + arc + (kFinalLegNm - tangent);
  }
};

// Fault: fix to fix the path position lay 7 nm behind the aircraft's, so VNAV
// kept it high before a large turn and it crossed the constraint after the
// turn above its altitude. Measured along the turn the aircraft on the path
// reads no deviation.
TEST_F(VnavTurnDistance, PathPositionBeforeALargeTurnCountsTheArc) {
  for (const double before : {20.0, 10.0}) {
    SCOPED_TRACE(before);
    const double onPath = PathAltitude(FlownToFinal(before));
    Step(kDescAt - before, onPath);
    // 0.1 nm of path at 304 ft/nm: the sphere against the oracle's plane.
    EXPECT_NEAR(systems_.verticalDeviation, 0.0, 30.0);
  }
}

// Fault: the corners after an AT constraint were counted only once it was
// passed, so the path point of an AT constraint at a large turn stood at the
// fix, which the turn passes 4 nm inside; the aircraft crossed abeam it 500 ft
// high and the deviation jumped when the fix was sequenced. Now each fix
// stands where its turn passes it: an AT constraint at TURN changes nothing
// of the distance to go, and the leg out of TURN is its distance less half the
// corner.
TEST_F(VnavTurnDistance, AtConstraintAtTheTurnStandsWhereTheTurnPassesIt) {
  ConstrainAltitude(LegNamed("TURN"), ALT_AT, 8000);
  MeasureTurns();
  const double before = 10.0;
  Step(kDescAt - before, PathAltitude(FlownToFinal(before)));
  EXPECT_NEAR(systems_.verticalDeviation, 0.0, 30.0);  // as above
  const RouteLeg& turn = LegNamed("TURN");
  const double cut = (before + kFinalLegNm) - FlownToFinal(before);
  // The legs on the sphere against the oracle's plane, as above: within 0.05 nm.
  EXPECT_NEAR(m_.guidance.turnCuts.HalfAt(&turn), cut / 2.0, 0.05);
  EXPECT_NEAR(m_.guidance.turnCuts.Flown(turn), kFinalLegNm - cut / 2.0, 0.05);
}

// Fault: leaving a hold, the leg passed last is the one before the hold, whose
// course leads to the hold fix and not to leg 1; read as a turn still to fly
// onto leg 1 it put miles on the distance to go (3.4 nm, the deviation -1484 ft
// on the KPDX-KSEA flight with a hold; -648 ft here) and VNAV dived for a path
// it was not below. Out of a hold the distance to leg 1 is the straight one.
TEST_F(VnavTurnDistance, AfterAHoldTheDistanceToLegOneIsStraight) {
  const double before = 10.0;
  double lat = 0.0, lon = 0.0;
  ProjectGreatCircle(kBaseLat, kBaseLon, kDescAt - before, 0.0, lat, lon);
  Route().fromLat = lat;  // the hold fix, left northbound
  Route().fromLon = lon;
  RouteLeg beforeHold{};
  beforeHold.legNumber = 1;
  std::strcpy(beforeHold.name, "INBD");
  ProjectGreatCircle(lat, lon, 12.0, 270.0, beforeHold.lat, beforeHold.lon);
  beforeHold.course = static_cast<float>(geo::DegreesToRadians(90.0));  // to the hold fix
  m_.guidance.passedLeg = beforeHold;
  m_.guidance.track = 0.0;
  m_.guidance.trueAirspeed = 300.0f;
  Step(kDescAt - before, PathAltitude(FlownToFinal(before)));
  EXPECT_NEAR(systems_.verticalDeviation, 0.0, 30.0);  // as above
}

// A turn flown wide comes back to its leg on an intercept, LNAV steering 30
// degrees across it, and the rolling out onto it passes FINAL. Fault: the
// rest of the turn was measured as a turn back parallel to the leg at once and
// a line on to the fix, which over-counts more the nearer the fix: the
// distance to go grew while the aircraft flew on (0.5 nm in 2 s at FOXTR,
// generated flights 217 and 235) and VNAV read the aircraft 300-500 ft below
// the path. Now where the fix comes abeam before the aircraft is back on the
// leg, the distance is to that point, along the track or the turn.
class VnavInterceptDistance : public VnavTurnDistance {
 protected:
  static constexpr double kInterceptDeg = 30.0;
  static constexpr double kTas = 300.0;

  // TURN sequenced: FINAL is leg 1, the leg out of TURN the one passed.
  VnavInterceptDistance() {
    const RouteLeg& turn = LegNamed("TURN");
    Route().fromLat = turn.lat;
    Route().fromLon = turn.lon;
    m_.guidance.passedLeg = turn;
    RemoveLeg(Route(), 1);
    m_.guidance.trueAirspeed = static_cast<float>(kTas);
    radius_ = BankLimitTurnRadiusNm(&autoflight_, kTas, geo::kPi);
  }
  // The aircraft `along` nm out of TURN on its leg and `left` nm left of it,
  // tracking `rightOfCourse` degrees to the right of the leg, held on the path
  // for `toGo`.
  void StepOnLeg(double along, double left, double rightOfCourse, double toGo) {
    double lat = 0.0, lon = 0.0;
    const RouteLeg& turn = m_.guidance.passedLeg;
    ProjectGreatCircle(turn.lat, turn.lon, along, kTurnDeg, lat, lon);
    ProjectGreatCircle(lat, lon, left, kTurnDeg - 90.0, lat, lon);
    m_.guidance.track = static_cast<float>(kTurnDeg + rightOfCourse);
    StepAt(lat, lon, PathAltitude(toGo));
  }
  double radius_ = 0.0;
};

// FINAL comes abeam 1.63 nm ahead on the intercept, which meets the leg 2 nm
// ahead: LNAV passes FINAL on the straight.
TEST_F(VnavInterceptDistance, TheFixAbeamOnTheInterceptIsMetThere) {
  const double along = kFinalLegNm - 1.3, left = 1.0;
  const double angle = geo::DegreesToRadians(kInterceptDeg);
  const double abeam = 1.3 * std::cos(angle) + left * std::sin(angle);
  for (double flown = 0.0; flown < abeam - 0.1; flown += 0.1) {
    SCOPED_TRACE(flown);
    StepOnLeg(along + flown * std::cos(angle), left - flown * std::sin(angle), kInterceptDeg, abeam - flown);
    EXPECT_NEAR(systems_.verticalDeviation, 0.0, 30.0);  // 0.1 nm of path, as above
  }
}

// The roll-out onto the leg ends 0.4 nm past FINAL: FINAL comes abeam in the
// turn, where its radius points at the fix.
TEST_F(VnavInterceptDistance, TheFixAbeamInTheRollOutIsMetThere) {
  const double rollOutEnd = kFinalLegNm + 0.4;
  const double abeamAt = std::atan((rollOutEnd - kFinalLegNm) / radius_);  // rad before the roll-out ends
  for (double deg = kInterceptDeg; geo::DegreesToRadians(deg) > abeamAt + 0.02; deg -= 2.0) {
    SCOPED_TRACE(deg);
    const double rad = geo::DegreesToRadians(deg);
    StepOnLeg(rollOutEnd - radius_ * std::sin(rad), radius_ * (1.0 - std::cos(rad)), deg, radius_ * (rad - abeamAt));
    EXPECT_NEAR(systems_.verticalDeviation, 0.0, 30.0);  // as above
  }
}

// Wide of a large turn, the track swings through a right angle to the leg.
// There the along-track distances to the leg's line and to abeam its fix
// differ only by the cosine of the turn, and a stored course a fraction of a
// degree off the fix's bearing (within the degree that still counts as the
// leg) decided which came first. Fault: for one tick the fix 6 nm down the leg
// read as passed abeam on the track, the distance to go 12 nm short and the
// deviation +2615 ft (generated flight 982, leaving a hold). Now the
// distance to go runs smooth through the right angle, whichever way the
// stored course leans.
TEST_F(VnavInterceptDistance, ThroughARightAngleToTheLegTheFixIsNotTakenAsAbeam) {
  const float course = m_.guidance.passedLeg.course;
  for (const double leanDeg : {-0.5, 0.5}) {
    SCOPED_TRACE(leanDeg);
    m_.guidance.passedLeg.course = course + static_cast<float>(geo::DegreesToRadians(leanDeg));
    double first = 0.0;
    bool read = false;
    for (const double acrossDeg : {-92.0, -91.0, -90.3, -90.1, -89.9, -89.7, -89.0, -88.0}) {
      SCOPED_TRACE(acrossDeg);
      StepOnLeg(0.3, -2.5, acrossDeg, 8.0);
      if (!read) first = systems_.verticalDeviation;
      read = true;
      // 4 degrees of the turn's arc are 0.2 nm of path at 304 ft/nm.
      EXPECT_NEAR(systems_.verticalDeviation, first, 100.0);
    }
  }
}

}  // namespace
