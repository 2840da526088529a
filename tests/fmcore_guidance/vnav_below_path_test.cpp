// VNAV descent below the path: the step down past a constraint is for an
// aircraft on the path; below it VNAV never targets an altitude under the next
// AT or AT OR ABOVE constraint ahead, so it levels there and meets the path
// from below instead of descending through the constraint.
#include <gtest/gtest.h>

#include <vector>

#include "tests/fmcore_guidance/vertical_guidance_fixture.h"

namespace {

class VnavBelowPath : public VerticalGuidanceTest {
 protected:
  VnavBelowPath() {
    Descending(2000);
    DescentRoute();
    StraightPath();
    // A constraint of another altitude was passed before DESC: the step down
    // past DESC to LAST's 3000 ft applies within 1000 ft above DESC.
    RouteLeg& from = Route().fromLeg;
    from.legNumber = 1;
    from.altitude = 10000;
  }
  // TURN (AT OR ABOVE 6000), `fixAlongNm` north of the base point, just
  // sequenced by LNAV: the passed leg.
  RouteLeg SequenceTurnAt(double fixAlongNm) {
    RouteLeg turn{};
    std::strcpy(turn.name, "TURN");
    turn.legNumber = 1;
    ProjectGreatCircle(kBaseLat, kBaseLon, fixAlongNm, 0.0, turn.lat, turn.lon);
    ConstrainAltitude(turn, ALT_ABOVE, 6000);
    m_.guidance.passedLeg = turn;
    m_.guidance.passedLegConstraintAltitude = 6000;
    return turn;
  }
};

// Fault: below the path the step down lowered the target past DESC (AT 5000)
// to LAST's 3000 ft 5 nm before DESC, and the aircraft went down through DESC's
// altitude. On the path (within 500 ft) the step down stays. Already under
// the constraint the target is still the constraint and the aircraft goes no
// lower: a target at the aircraft's own altitude would follow it down.
TEST_F(VnavBelowPath, TargetNeverBelowTheNextConstraint) {
  struct Case {
    const char* what;
    int16_t descKind;
    double toGo, altitude;  // the path is at 5912 ft 3 nm before DESC, 6520 ft 5 nm before
    int32_t target;
  };
  const Case cases[] = {
      {"on the path, a little low", ALT_AT, 3.0, 5800.0, 3000},
      {"720 ft below the path", ALT_AT, 5.0, 5800.0, 5000},
      {"below the path, DESC AT OR ABOVE", ALT_ABOVE, 5.0, 5800.0, 5000},
      {"under the constraint", ALT_AT, 5.0, 4800.0, 5000},
      {"under the constraint, DESC AT OR ABOVE", ALT_ABOVE, 5.0, 4800.0, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LegNamed("DESC").altitudeKind = c.descKind;
    StepBeforeDesc(c.toGo, c.altitude);
    EXPECT_EQ(systems_.vnavTargetAltitude, c.target);
    if (c.altitude < c.target) { EXPECT_GE(systems_.vnavVerticalSpeed, 0); }
  }
}

// Fault: a route change in the climb left the aircraft in the descent far
// below the new path with the MCP altitude still at the level climbed to, above
// it. The autopilot levels a descent at the higher of the MCP and the VNAV
// altitude, and VNAV's target followed the aircraft down: nothing levelled it
// and it descended toward the ground. With the MCP altitude above the aircraft
// VNAV never descends: it holds the altitude it levelled at (VNAV ALT), the
// target staying there as the level-off settles, and the crew is told to reset
// the MCP altitude; set down, the descent goes on.
TEST_F(VnavBelowPath, TheMcpAltitudeAboveTheAircraftStopsTheDescent) {
  autoflight_.pitchMode = 4;  // VNAV engaged
  struct Step {
    const char* what;
    int32_t mcp;
    double toGo, altitude;  // the path at 14120 ft 30 nm before DESC
    int32_t pitchSubmode, verticalSpeed, target;
    const char* message;
  };
  const Step steps[] = {
      {"held level", 8000, 30.0, 5900.0, PITCH_SUBMODE_VNAV_ALT, 0, 5900, "RESET MCP ALT"},
      {"settling 50 ft lower, the target stays", 8000, 29.9, 5850.0, PITCH_SUBMODE_VNAV_ALT, 0, 5900, ""},
      {"the MCP altitude set down", 2000, 29.8, 5850.0, PITCH_SUBMODE_VNAV_SPD, -1250, 5000, ""},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    autoflight_.selectedAltitude = step.mcp;
    StepBeforeDesc(step.toGo, step.altitude, 235.0);  // 235 kt: inside the speed band
    EXPECT_EQ(systems_.pitchSubmode, step.pitchSubmode);
    EXPECT_EQ(systems_.vnavVerticalSpeed, step.verticalSpeed);
    EXPECT_EQ(systems_.vnavTargetAltitude, step.target);
    EXPECT_EQ(Scratchpad(), step.message);
    ClearScratchpad();
  }
}

// Under an AT or AT OR ABOVE ahead (a route change left the aircraft there) the
// aircraft must still cross at or above it: VNAV climbs back at no more than
// the 1,000 ft/min of a climb to an assigned altitude, levelling by the crew's
// rule (a tenth of the rate in feet before), then holds it. The MCP altitude
// above lets the climb go on: nothing holds a descent up, and the crew is not
// told to reset it.
TEST_F(VnavBelowPath, UnderAConstraintAheadVnavClimbsBackToIt) {
  autoflight_.pitchMode = 4;
  autoflight_.selectedAltitude = 8000;
  struct Case {
    double altitude;
    int32_t verticalSpeed;
  };
  const Case cases[] = {{4000.0, 1000}, {4900.0, 1000}, {4940.0, 600}, {4990.0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.altitude);
    StepBeforeDesc(5.0, c.altitude);  // the path at 6520 ft
    EXPECT_EQ(systems_.vnavTargetAltitude, 5000);
    EXPECT_EQ(systems_.vnavVerticalSpeed, c.verticalSpeed);
    EXPECT_EQ(Scratchpad(), "");
  }
}

// Far below the path (the descent begun early, before the top of descent) the
// aircraft descends in VNAV SPD and levels at the next constraint.
TEST_F(VnavBelowPath, EarlyDescentLevelsAtTheConstraint) {
  StepBeforeDesc(4.0, 5900.0);  // the path at 6216 ft
  EXPECT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_VNAV_PTH);
  EXPECT_EQ(systems_.vnavTargetAltitude, 3000);  // on the path: the step down
  StepBeforeDesc(30.0, 5900.0, 235.0);           // the path at 14120 ft; the speed in the band
  EXPECT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_VNAV_SPD);
  EXPECT_EQ(systems_.vnavVerticalSpeed, -1250);
  EXPECT_EQ(systems_.vnavTargetAltitude, 5000);
}

// Fault: after DES NOW the aircraft, levelled at DESC's altitude, met the path
// from below within 500 ft and the step down took it on down under DESC's
// altitude before DESC. From more than 500 ft below, the next constraint holds
// until the path is reached; then the step down is the path's again.
TEST_F(VnavBelowPath, HeldUntilThePathIsReached) {
  struct Step {
    double toGo, altitude;
    int32_t target;
  };
  // The path is at 14120 ft 30 nm before DESC, 5304 ft 1 nm before, 5000 ft at it.
  const Step steps[] = {{30.0, 5900.0, 5000}, {1.0, 5000.0, 5000}, {0.5, 5200.0, 3000}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.toGo);
    StepBeforeDesc(step.toGo, step.altitude);
    EXPECT_EQ(systems_.vnavTargetAltitude, step.target);
  }
}

}  // namespace

namespace {

// Fault: DES NOW before an AT OR ABOVE 4000 ft followed by an AT 6000 ft: below
// the path VNAV held only the first constraint ahead, and the step down past
// the AT (within 1000 ft above it) took the aircraft on down to 4000 ft, under
// the AT before its fix. The highest AT or AT OR ABOVE up to the end of
// descent holds.
TEST_F(VerticalGuidanceTest, BelowThePathTheHighestConstraintAheadHolds) {
  Descending(2000);
  RouteBuilder b(Route(), kBaseLat, kBaseLon, 0.0);
  ConstrainAltitude(b.Leg("DESC", kDescAt, LEG_STAR), ALT_ABOVE, 4000);
  ConstrainAltitude(b.Leg("LAST", 20, LEG_STAR), ALT_AT, 6000);
  ConstrainAltitude(b.Leg("FINAL", 10, LEG_STAR), ALT_AT, 3000);
  b.Finish();
  StraightPath();
  RouteLeg& from = Route().fromLeg;
  from.legNumber = 1;
  from.altitude = 10000;
  std::strcpy(m_.perfAct.endOfDescentFix, "FINAL");
  m_.perfAct.endOfDescentAltitude = 3000;
  StepBeforeDesc(30.0, 6400.0);  // the path at 14120 ft
  EXPECT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_VNAV_SPD);
  EXPECT_EQ(systems_.vnavTargetAltitude, 6000);
}

}  // namespace

namespace {

// Fault: a fly-by fix is sequenced where its turn begins, up to 4-5 nm before
// the aircraft passes it on a turn of 140 degrees; its AT OR ABOVE was dropped
// there and the aircraft, on the path or below it, went on down and passed the
// fix up to 760 ft low. Until the fix is abeam VNAV targets no altitude under
// its constraint, on the path too; once abeam the constraint is behind.
TEST_F(VnavBelowPath, TheFixBeingTurnedAtHoldsUntilAbeam) {
  struct Case {
    const char* what;
    double fixAlongNm;  // where TURN is, nm north of the base point
    int32_t target;
  };
  // The aircraft is 3 nm before DESC (47 nm north), on the path at 5950 ft,
  // 50 ft under TURN's 6000: while TURN is ahead its 6000 is the target.
  const Case cases[] = {{"TURN ahead", 48.0, 6000}, {"TURN abeam behind", 46.0, 3000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SequenceTurnAt(c.fixAlongNm);
    m_.guidance.track = 0.0f;
    StepBeforeDesc(3.0, 5950.0);
    EXPECT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_VNAV_PTH);
    EXPECT_EQ(systems_.vnavTargetAltitude, c.target);
  }
}

}  // namespace

namespace {

// Fault: joining an offset, the track slants across the route, and square to
// it a fix comes abeam miles before the aircraft passes it; once LNAV had
// sequenced the fix, its constraint was dropped there, and taken up again as
// the turn onto the offset swung the track back toward it. On an offset the
// fix comes abeam across the line square to the route through it; and a fix
// once abeam stays behind. TURN (AT OR ABOVE 6000) is on the route north of
// the aircraft's line, which runs north, 3 nm before DESC, on the path at
// 5950 ft; the target is TURN's 6000 while it is ahead, 3000 (DESC's
// path) once behind.
TEST_F(VnavBelowPath, AFixPassedOnAnOffsetComesAbeamSquareToTheRouteAndStaysBehind) {
  struct Look {
    float track;  // degrees true
    int32_t target;
  };
  struct Case {
    const char* what;
    double fixAlongNm;  // TURN, nm north of the base point
    bool offset;        // sequenced on an offset, the route's course through TURN north
    std::vector<Look> looks;
  };
  const Case cases[] = {
      {"on the route: behind, then the track swings back toward it", 46.0, false, {{0.0f, 3000}, {170.0f, 3000}}},
      {"on the route: ahead, then behind", 48.0, false, {{0.0f, 6000}, {120.0f, 3000}, {0.0f, 3000}}},
      {"on an offset: ahead of the line whatever the slant", 48.0, true, {{120.0f, 6000}, {60.0f, 6000}}},
      {"on an offset: past the line though the track points at it", 46.0, true, {{200.0f, 3000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RouteLeg turn = SequenceTurnAt(c.fixAlongNm);
    m_.guidance.turnedFix = RouteLeg{};  // a new fix sequenced
    m_.guidance.offsetSequenced = c.offset ? 1 : 0;
    m_.guidance.offsetSequencedLat = turn.lat;
    m_.guidance.offsetSequencedLon = turn.lon;
    m_.guidance.offsetSequencedThroughCourse = 0.0;
    for (const Look& look : c.looks) {
      SCOPED_TRACE(look.track);
      m_.guidance.track = look.track;
      StepBeforeDesc(3.0, 5950.0);
      EXPECT_EQ(systems_.vnavTargetAltitude, look.target);
    }
  }
}

}  // namespace

namespace {

// Fault: far below the path after DES NOW and a hold, a heavy aircraft went
// on down at 1250 ft/min with the autothrottle at idle and gained speed to
// 262 kt at 2900 ft, past the 250-kt restriction. Below the path, above the
// speed band, the descent is no steeper than the speed law above the path
// allows: the faster, the shallower, and never a climb.
TEST_F(VnavBelowPath, FarBelowThePathTooFastTheDescentSlowsTheAircraft) {
  struct Case {
    double cas;
    bool aboveBand;  // the band's top is the fixture's 240-kt restriction at 5900 ft
  };
  const Case cases[] = {{235.0, false}, {246.0, true}, {252.0, true}, {262.0, true}};
  int32_t previous = -1250;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cas);
    StepBeforeDesc(30.0, 5900.0, c.cas);  // the path at 14120 ft
    EXPECT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_VNAV_SPD);
    if (!c.aboveBand) {
      EXPECT_EQ(systems_.vnavVerticalSpeed, -1250);
      continue;
    }
    EXPECT_GT(systems_.vnavVerticalSpeed, previous);
    EXPECT_LE(systems_.vnavVerticalSpeed, 0);
    previous = systems_.vnavVerticalSpeed;
  }
}

}  // namespace

namespace {

// Fault: a direct-to in the descent skipped a fix whose constraint had brought
// the path down early; the new path lay 1000 ft above the aircraft, its T/D
// ahead. VNAV went on down at 1250 ft/min where the path came down at 850
// ft/min, and the aircraft fell 1663 ft under it before it met it again 30 nm
// on. Below the path VNAV descends at 1250 ft/min at most, and always at least
// 250 ft/min slower than the path comes down where the aircraft is, so the
// path closes on it: before the path's top (its slope extended above it) as
// on it, at every ground speed.
TEST_F(VnavBelowPath, FarBelowThePathThePathClosesOnTheAircraft) {
  struct Case {
    double toGo, altitude;  // 30 nm before DESC the path is at 14120 ft; 40 nm, above its top
    double groundSpeed;
  };
  const Case cases[] = {{30.0, 5900.0, 120.0}, {30.0, 5900.0, 200.0}, {30.0, 5900.0, 250.0},
                        {30.0, 5900.0, 300.0}, {30.0, 5900.0, 400.0}, {40.0, 15000.0, 250.0},
                        {40.0, 15000.0, 400.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toGo * 1000 + c.groundSpeed);
    StepBeforeDesc(c.toGo, c.altitude, 235.0, c.groundSpeed);  // 235 kt: inside the speed band
    ASSERT_LT(systems_.verticalDeviation, -500);
    EXPECT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_VNAV_SPD);
    const double pathFpm = -kPathSlope * c.groundSpeed * kFtPerNm / 60.0;
    EXPECT_GE(systems_.vnavVerticalSpeed, -1250);
    EXPECT_LE(systems_.vnavVerticalSpeed, 0);
    EXPECT_GE(systems_.vnavVerticalSpeed - pathFpm, 250.0 - 1.0);  // 1 ft/min: the output is truncated
    // Where the path comes down faster than 1500 ft/min the descent is the 1250 ft/min.
    if (pathFpm < -1500.0) { EXPECT_EQ(systems_.vnavVerticalSpeed, -1250); }
  }
}

}  // namespace

namespace {

// Fault: after DES NOW the aircraft met the slope the path is extended by above
// its T/D and, within 500 ft under it, VNAV followed the first segment's
// gradient instead: on a shallow first segment (a slow-down) it commanded a
// climb of 700 ft/min toward a path that came down at 1300 ft/min, levelled
// the aircraft, and after a hold left it 301 ft under the path. Within the
// band the vertical speed follows the slope where the aircraft is: above the
// T/D the extended slope (down, and closing on it), past the T/D the segment's.
TEST_F(VerticalGuidanceTest, NearThePathTheVerticalSpeedFollowsTheSlopeWhereTheAircraftIs) {
  Descending(2000);
  DescentRoute();
  StraightPath();
  // The first segment shallow: 15,000 ft to 14,000 ft at 0.01, then 0.05 down to DESC.
  constexpr double kShallow = 0.01;
  ShallowFirstSegment(kShallow);
  m_.perfAct.cruiseAltitude = 17000;
  struct Case {
    double intoPathNm;  // along the path from its top; negative before the T/D
    double belowFt;     // under the path altitude there
    double groundSpeed;
  };
  const Case cases[] = {{-2.0, 300.0, 300.0}, {-2.0, 480.0, 300.0}, {-1.0, 100.0, 250.0}, {-3.0, 450.0, 350.0},
                        {4.0, 200.0, 300.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.intoPathNm * 1000 + c.belowFt);
    const double toGo = PathLength() - c.intoPathNm;
    const double slope = c.intoPathNm < 0.0 ? kPathSlope : kShallow;
    const double pathAltitude = c.intoPathNm < 0.0 ? 15000.0 - c.intoPathNm * kFtPerNm * kPathSlope
                                                   : 15000.0 - c.intoPathNm * kFtPerNm * kShallow;
    StepBeforeDesc(toGo, pathAltitude - c.belowFt, 250.0, c.groundSpeed);
    ASSERT_LT(systems_.verticalDeviation, 0);
    ASSERT_GE(systems_.verticalDeviation, -500);
    EXPECT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_VNAV_PTH);
    const double pathFpm = -slope * c.groundSpeed * kFtPerNm / 60.0;
    EXPECT_NEAR(systems_.vnavVerticalSpeed, pathFpm - 2.0 * systems_.verticalDeviation, 2.0);
    if (c.intoPathNm < 0.0) { EXPECT_LT(systems_.vnavVerticalSpeed, 0); }  // never a climb toward the slope above the T/D
  }
}

}  // namespace
