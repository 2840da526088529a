// VNAV's distance to go along the path LNAV flies: a 140-degree fly-by turn at
// TURN onto the 6.4 nm leg to FINAL (AT 5000 ft, the end of descent) cuts the
// corner, so the path position, and the deviation read from it, come from the
// distance along the arc, not from fix to fix. The corners are those the last
// prediction run worked out, the same the path was built with.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/geo/angle_units.h"
#include "common/perf/isa_airspeeds.h"
#include "fmcore/guidance/guidance_maths.h"
#include "fmcore/guidance/leg_path_geometry.h"
#include "fmcore/guidance/vnav_turn_distance.h"
#include "tests/fmcore_guidance/vertical_guidance_fixture.h"

namespace {

constexpr double kTurnDeg = 140.0;
constexpr double kFinalLegNm = 6.4;

class VnavTurnDistance : public VerticalGuidanceTest {
 protected:
  // TURN turns `turnDeg` right onto the `finalLegNm` leg to FINAL.
  explicit VnavTurnDistance(double turnDeg = kTurnDeg, double finalLegNm = kFinalLegNm)
      : turnDeg_(turnDeg), finalLegNm_(finalLegNm) {
    Descending(2000);
    StraightPath();
    RouteBuilder in(Route(), kBaseLat, kBaseLon, 0.0);
    RouteLeg& turn = in.Leg("TURN", kDescAt);
    turn.speed = 250.0f;  // predicted at the fix
    turn.altitude = 6000;
    RouteBuilder out(Route(), turn.lat, turn.lon, turnDeg_);
    ConstrainAltitude(out.Leg("FINAL", finalLegNm_, LEG_STAR), ALT_AT, 5000);
    out.Finish();
    std::strcpy(m_.perfAct.endOfDescentFix, "FINAL");
    std::strcpy(m_.perfAct.descentConstraintFix, "FINAL");
    MeasureTurns();
  }

  // What a prediction run does first: the corners of the route as it stands.
  void MeasureTurns() {
    RefreshTurnCuts(m_.guidance.turnCuts, Route(), &autoflight_, m_.guidance.trueAirspeed, kBaseLat, kBaseLon);
  }

  // The turn at TURN flown at 250 kt at the fix's altitude, at 25 degrees of
  // bank, its arc fitting the leg it rolls out on: the arc's tangent and its
  // length; where LNAV rolls into it, its lead ahead of the tangent at the
  // radius, and the way from there to where the radius points at TURN (the
  // fix abeam, before the middle of the arc).
  struct Turn {
    double tangent, arc, start, toAbeam;
    double HalfCorner() const { return tangent - arc / 2.0; }
  };
  Turn TurnAt(double altitudeFt) const {
    const double tas = IsaCasToTas(250.0, altitudeFt) * 1.6878;
    const double radius = tas * tas / (std::tan(geo::kFullPiAngles.ToRadians(25.0)) * 32.2) / 6080.0;
    const double half = std::tan(turnDeg_ / 2.0 * geo::kPi / 180.0);
    Turn t{};
    t.tangent = radius * half;
    EXPECT_LE(t.tangent, finalLegNm_);  // the arc fits: an arc that does not is not flown
    t.arc = t.tangent / half * turnDeg_ * geo::kPi / 180.0;
    t.start = radius * half + kTurnRollInLeadNm;
    t.toAbeam = radius * std::atan(t.start / radius);
    return t;
  }

  // The distance flown from `before` nm ahead of TURN to FINAL: the straight
  // line to where LNAV rolls into the turn, the turn to TURN abeam, the rest
  // of the arc from its middle and the line after it.
  double FlownToFinal(double before, double turnAltitudeFt = 6000.0) const {
    const Turn t = TurnAt(turnAltitudeFt);
    return (before - t.start) + t.toAbeam + t.arc / 2.0 + (finalLegNm_ - t.tangent);
  }

  // Flown on the path from LNAV's roll-in before TURN, TURN sequenced there as
  // lateral guidance does it, then tick by tick (500 ms at the true airspeed,
  // in still air) round the arc, held on the path as flown, until `toDeg` of
  // the turn: the deviation VNAV reads at the roll-in and at each tick after.
  std::vector<int32_t> DeviationsRoundTheTurn(double toDeg) {
    const Turn turn = TurnAt(6000.0);
    const double tas = IsaCasToTas(250.0, 6000.0);
    const double radius = BankLimitTurnRadiusNm(&autoflight_, tas, geo::kFullPiAngles);
    m_.guidance.trueAirspeed = static_cast<float>(tas);
    const RouteLeg fix = LegNamed("TURN");
    // Up to the roll-in, on the inbound course (north).
    const double total = FlownToFinal(turn.start);
    m_.guidance.track = 0.0f;
    Step(kDescAt - turn.start, PathAltitude(total), 250.0, tas);
    std::vector<int32_t> read{systems_.verticalDeviation};
    Route().fromLat = fix.lat;
    Route().fromLon = fix.lon;
    m_.guidance.passedLeg = fix;
    m_.guidance.alongPath.previousAlongPath = kAlongPathReset;
    RemoveLeg(Route(), 1);
    double lat = 0.0, lon = 0.0, centreLat = 0.0, centreLon = 0.0;
    ProjectGreatCircle(fix.lat, fix.lon, turn.start, 180.0, lat, lon);
    ProjectGreatCircle(lat, lon, radius, 90.0, centreLat, centreLon);
    const double tick = tas / 7200.0;
    for (double flown = tick; flown / radius * 180.0 / geo::kPi < toDeg; flown += tick) {
      const double deg = flown / radius * 180.0 / geo::kPi;
      ProjectGreatCircle(centreLat, centreLon, radius, 270.0 + deg, lat, lon);
      m_.guidance.track = static_cast<float>(deg);
      StepAt(lat, lon, PathAltitude(total - flown), 250.0, tas);
      read.push_back(systems_.verticalDeviation);
    }
    return read;
  }

  // From the tick after the sequencing on, the path moves against the
  // aircraft flown on it no faster than the 300 ft/min VNAV follows (a tick
  // every 500 ms; 1 ft for the published deviation's rounding).
  static void ExpectPathMovesNoFasterThanVnavFollows(const std::vector<int32_t>& read) {
    constexpr double kEaseFtPerTick = 300.0 / 120.0;
    for (size_t i = 2; i < read.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_LE(std::abs(read[i] - read[i - 1]), kEaseFtPerTick + 1.0);
    }
  }

  const double turnDeg_, finalLegNm_;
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
// corner (the turn begun early cuts the leg into TURN besides). A turn whose
// arc does not fit its legs is not flown as an arc at all; its way is checked
// against the way flown in turn_in_wind_test.cpp.
TEST_F(VnavTurnDistance, AtConstraintAtTheTurnStandsWhereTheTurnPassesIt) {
  ConstrainAltitude(LegNamed("TURN"), ALT_AT, 6000);
  MeasureTurns();
  const double before = 10.0;
  Step(kDescAt - before, PathAltitude(FlownToFinal(before, 6000.0)));
  EXPECT_NEAR(systems_.verticalDeviation, 0.0, 30.0);  // as above
  const RouteLeg& turn = LegNamed("TURN");
  const double half = TurnAt(6000.0).HalfCorner();
  // The legs on the sphere against the oracle's plane, as above: within 0.05 nm.
  EXPECT_NEAR(m_.guidance.turnCuts.HalfAt(&turn), half, 0.05);
  EXPECT_NEAR(m_.guidance.turnCuts.Flown(turn), kFinalLegNm - half, 0.05);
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
  beforeHold.course = static_cast<float>(geo::kFullPiAngles.ToRadians(90.0));  // to the hold fix
  m_.guidance.passedLeg = beforeHold;
  m_.guidance.track = 0.0;
  m_.guidance.trueAirspeed = 300.0f;
  Step(kDescAt - before, PathAltitude(FlownToFinal(before)));
  EXPECT_NEAR(systems_.verticalDeviation, 0.0, 30.0);  // as above
}

// LNAV sequences TURN where it rolls in and turns from there, inside the way
// the rest of the turn was measured (a lead on the track, the arc, the line
// to FINAL), and passes TURN before the middle of the arc. Fault: the path
// stood TURN at the middle of the arc and the measure shrank faster than the
// aircraft flew: the path moved under the aircraft 1.2 times as fast as its
// ground speed in the 77-degree turn at MAPLL (generated flight 2712),
// steeper there than idle with the speedbrake, and MAPLL 3000 was crossed
// 150 ft high. Now TURN stands where the turn passes it, the jump of the
// distance to go at the sequencing is carried, and the turn takes it up
// rather than the path moving faster than the aircraft: flown on the path
// from the roll-in, the aircraft reads no deviation at the sequencing, and
// after it the path moves against it no faster than the 300 ft/min VNAV
// follows well inside the crew's tolerance (what the turn leaves of the
// difference is spread out until a mile before FINAL, the next constraint).
// The turn is followed to 45 degrees, before the turn left comes down to a
// right angle (below).
TEST_F(VnavTurnDistance, ThroughTheTurnThePathMovesAtTheGroundSpeed) {
  const std::vector<int32_t> read = DeviationsRoundTheTurn(45.0);
  ASSERT_GT(read.size(), 2u);
  EXPECT_NEAR(read[0], 0, 30);  // as above
  EXPECT_NEAR(read[1], 0, 30);  // at the sequencing, as above
  ExpectPathMovesNoFasterThanVnavFollows(read);
  // The turn flown, not a step of it: 45 degrees at 2.1 nm of radius are
  // some 47 ticks at 250 kt.
  EXPECT_GT(read.size(), 40u);
}

// A 100-degree turn at TURN onto a 15 nm leg to FINAL: FINAL lies far down
// the leg, never abeam in the turn.
class VnavRightAngleTurn : public VnavTurnDistance {
 protected:
  VnavRightAngleTurn() : VnavTurnDistance(100.0, 15.0) {}
};

class VnavTurnBack : public VnavTurnDistance {
 protected:
  VnavTurnBack() : VnavTurnDistance(165.0, 18.0) {}
};

// A route that turns back at a fix by more than the widest fly-by turn (165
// degrees here) is flown over the fix, as LNAV flies it: VNAV takes no corner
// off the way there, and measures the way out as flown, round the turn begun
// at the fix and along its tangent to the next fix. Fault: a fly-by's corner
// of miles was taken off, the path to the constraint after the turn came out
// that much shorter and lower, and a flight crossed TROUT AT 6000 at 5286 ft
// after a direct-to KRATR turning back 163 degrees.
TEST_F(VnavTurnBack, NoCornerIsCutWhereTheRouteTurnsBackAndTheTurnIsMeasured) {
  const RouteLeg& turn = LegNamed("TURN");
  EXPECT_EQ(m_.guidance.turnCuts.HalfAt(&turn), 0.0);
  EXPECT_EQ(m_.guidance.turnCuts.InboundCutAt(&turn), 0.0);
  // The way out in still air: the fix at the origin, inbound north, the turn
  // right about (R, 0), FINAL 18 nm on at 165 degrees; the arc from the fix
  // to where its tangent runs to FINAL, and that tangent.
  const double tas = IsaCasToTas(250.0, 6000.0) * 1.6878;
  const double r = tas * tas / (std::tan(geo::kFullPiAngles.ToRadians(25.0)) * 32.2) / 6080.0;
  const double out = geo::kFullPiAngles.ToRadians(165.0);
  const double fx = 18.0 * std::sin(out) - r, fy = 18.0 * std::cos(out);  // from the centre
  const double d = std::hypot(fx, fy);
  const double line = std::sqrt(d * d - r * r);
  // Clockwise from the radius at the fix (pointing west) to the tangent point.
  const double toFinal = std::atan2(fx, fy);  // bearing from the centre
  const double tangentPoint = toFinal - std::acos(r / d);
  double sweep = tangentPoint - (-geo::kPi / 2.0);
  while (sweep < 0.0) sweep += 2.0 * geo::kPi;
  while (sweep >= 2.0 * geo::kPi) sweep -= 2.0 * geo::kPi;
  const double flown = r * sweep + line;
  ASSERT_GT(flown, 18.0 + r);  // a turn back adds miles
  // Within 150 ft at the 450 ft/nm of the steepest idle path with the
  // speedbrake: the crew's limit at an AT constraint.
  EXPECT_NEAR(m_.guidance.turnCuts.Flown(turn), flown, 150.0 / 450.0);
}

// In a turn of more than a right angle the straight LNAV flies before it rolls
// in is not measured (the crossing of the track with the leg reads beyond
// FINAL along the track); it is once the turn left comes down through 90
// degrees, 10 degrees into the turn. Fault: the distance to go jumped there by
// that straight, up to LNAV's 0.6 nm lead, and the path with it: 0.35 nm on
// the 91-degree turn at RIVRS after a hold at TROUT (generated flight 6877),
// the deviation from -194 to -305 ft in a second, past the crew's 300 ft.
// Now the change of measure is carried as a sequencing is and given back: the
// path moves against the aircraft flown on it no faster than the 300 ft/min
// VNAV follows, through the right angle and on to the roll-out.
TEST_F(VnavRightAngleTurn, ThroughARightAngleLeftTheDistanceToGoDoesNotJump) {
  const std::vector<int32_t> read = DeviationsRoundTheTurn(95.0);
  ASSERT_GT(read.size(), 2u);
  EXPECT_NEAR(read[0], 0, 30);  // as above
  ExpectPathMovesNoFasterThanVnavFollows(read);
  // The turn flown, not a step of it: 95 degrees at 2.1 nm of radius are
  // some 90 ticks at 250 kt.
  EXPECT_GT(read.size(), 80u);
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
    radius_ = BankLimitTurnRadiusNm(&autoflight_, kTas, geo::kFullPiAngles);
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
  const double angle = geo::kFullPiAngles.ToRadians(kInterceptDeg);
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
  for (double deg = kInterceptDeg; geo::kFullPiAngles.ToRadians(deg) > abeamAt + 0.02; deg -= 2.0) {
    SCOPED_TRACE(deg);
    const double rad = geo::kFullPiAngles.ToRadians(deg);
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
    m_.guidance.passedLeg.course = course + static_cast<float>(geo::kFullPiAngles.ToRadians(leanDeg));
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
