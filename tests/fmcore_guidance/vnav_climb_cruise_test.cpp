// VNAV availability, the climb (top of climb, the constraint it levels at and
// the CLB delete request, the climb target speed) and the cruise (the alerts
// before the top of descent and the descent start), tick by tick.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "common/perf/speed_conversions.h"
#include "fmcore/guidance/segment_predictions.h"
#include "tests/fmcore_guidance/vertical_guidance_fixture.h"

namespace {

using VnavAvailability = VerticalGuidanceTest;

// Each piece of missing data leaves VNAV unavailable with no pitch sub-mode;
// with all of them the climb starts once a tick has reached the predictions.
TEST_F(VnavAvailability, NeedsWeightCostIndexCruiseAltitudeAndDestination) {
  struct Case {
    const char* what;
    void (*spoil)(FmcModule&);
    int32_t phase;
  };
  const std::vector<Case> cases = {
      {"all data", [](FmcModule&) {}, VNAV_CLIMB},
      {"cost index unset", [](FmcModule& m) { m.perfAct.costIndex = 10000; }, VNAV_PHASE_NONE},
      {"no cruise altitude", [](FmcModule& m) { m.perfAct.cruiseAltitude = 0; }, VNAV_PHASE_NONE},
      {"no gross weight", [](FmcModule& m) { m.perfAct.grossWeight = 0; }, VNAV_PHASE_NONE},
      {"no destination", [](FmcModule& m) { m.Route(ROUTE_RTE1).destination[0] = '\0'; }, VNAV_PHASE_NONE},
      {"no active route", [](FmcModule& m) { m.fmcState.activeRouteState = 0; }, VNAV_PHASE_NONE},
  };
  DescentRoute();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_.perfAct.costIndex = 100;
    m_.perfAct.cruiseAltitude = 15000;
    m_.perfAct.grossWeight = 300;
    std::strcpy(Route().destination, "KDST");
    m_.fmcState.activeRouteState = RTE1_ACTIVE;
    c.spoil(m_);
    m_.fmcState.vnavPhase = VNAV_PHASE_NONE;
    systems_.vnavPhaseCode = 0;
    systems_.pitchSubmode = 2;
    m_.guidance.firstTick = 0;
    Step(1.0, 400.0);
    EXPECT_EQ(m_.fmcState.vnavPhase, c.phase);
    if (c.phase == VNAV_PHASE_NONE) {
      EXPECT_EQ(systems_.vnavPhaseCode, VNAV_CODE_UNAVAILABLE);
      EXPECT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_NONE);
    } else {
      EXPECT_EQ(m_.fmcState.vnavPageShown, VNAV_CLIMB);
      EXPECT_EQ(systems_.vnavPhaseCode, VNAV_CODE_CLIMB);
      EXPECT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_VNAV_SPD);
    }
  }
}

// The phase waits for a first tick to have reached the predictions step.
TEST_F(VnavAvailability, StartsAfterTheFirstTick) {
  DescentRoute();
  m_.guidance.firstTick = 1;
  Step(1.0, 400.0);
  EXPECT_EQ(m_.fmcState.vnavPhase, VNAV_PHASE_NONE);
  m_.guidance.firstTick = 0;
  Step(1.0, 400.0);
  EXPECT_EQ(m_.fmcState.vnavPhase, VNAV_CLIMB);
}

class VnavClimb : public VerticalGuidanceTest {
 protected:
  VnavClimb() {
    m_.fmcState.vnavPhase = VNAV_CLIMB;
    systems_.vnavPhaseCode = 1;
    Route().originRunway.runwayLength = 10000;
    Route().originRunway.elevation = 400;
  }
  // SID legs with AT constraints at 6,000, 8,000 and 12,000 ft, then DESC.
  void ConstrainedSid() {
    RouteBuilder b(Route(), kBaseLat, kBaseLon, 0.0);
    ConstrainAltitude(b.Leg("LOW1", 5, LEG_SID), ALT_AT, 6000);
    ConstrainAltitude(b.Leg("LOW2", 5, LEG_SID), ALT_AT, 8000);
    ConstrainAltitude(b.Leg("HIGH", 5, LEG_SID), ALT_AT, 12000);
    ConstrainAltitude(b.Leg("DESC", 40, LEG_STAR), ALT_AT, 5000);
    b.Finish();
    std::strcpy(Route().destination, "KDST");
  }
};

// Within 20 ft of the cruise altitude the climb ends: cruise, VNAV PTH, SPD.
TEST_F(VnavClimb, TwentyFeetBelowCruiseIsTheTopOfClimb) {
  DescentRoute();
  Step(1.0, 14979.0);
  EXPECT_EQ(m_.fmcState.vnavPhase, VNAV_CLIMB);
  EXPECT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_VNAV_SPD);
  EXPECT_EQ(systems_.autothrottleSubmode, AT_SUBMODE_N1);
  Step(1.0, 14980.0);
  EXPECT_EQ(m_.fmcState.vnavPhase, VNAV_CRUISE);
  EXPECT_EQ(m_.fmcState.vnavPageShown, VNAV_CRUISE);
  EXPECT_EQ(systems_.vnavPhaseCode, VNAV_CODE_LEVEL_OR_PATH);
  EXPECT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_VNAV_PTH);
  EXPECT_EQ(systems_.autothrottleSubmode, AT_SUBMODE_SPD);
  EXPECT_STREQ(m_.perfAct.climbConstraintFix, "");
  EXPECT_EQ(m_.perfAct.climbConstraintAltitude, -9999);
}

// The CLB delete request takes the constraints below the MCP altitude (all of
// them, or one for a request of 2); the one above it stays and is the target.
TEST_F(VnavClimb, DeleteRequestTakesConstraintsBelowTheMcpAltitude) {
  struct Case {
    int32_t request;
    const char* target;
    int32_t targetAltitude;
    bool low1Kept, low2Kept;
  };
  for (const Case& c : {Case{0, "LOW1", 6000, true, true}, Case{2, "LOW2", 8000, false, true},
                        Case{1, "HIGH", 12000, false, false}}) {
    SCOPED_TRACE(c.request);
    ResetRoute();
    ConstrainedSid();
    autoflight_.selectedAltitude = 10000;
    m_.perfAct.climbConstraintAction = c.request;
    Step(0.0, 3000.0);
    EXPECT_EQ(m_.perfAct.climbConstraintAction, 0);
    EXPECT_STREQ(m_.perfAct.climbConstraintFix, c.target);
    EXPECT_EQ(m_.perfAct.climbConstraintAltitude, c.targetAltitude);
    EXPECT_EQ(systems_.vnavTargetAltitude, c.targetAltitude);
    EXPECT_EQ(!AltitudeIsPredicted(LegNamed("LOW1").constraintFlags), c.low1Kept);
    EXPECT_EQ(!AltitudeIsPredicted(LegNamed("LOW2").constraintFlags), c.low2Kept);
    EXPECT_EQ(LegNamed("HIGH").altitude, 12000);
    EXPECT_FALSE(AltitudeIsPredicted(LegNamed("HIGH").constraintFlags));
  }
}

// At the constraint's altitude VNAV holds it with PTH and SPD.
TEST_F(VnavClimb, LevelsAtTheClimbConstraint) {
  ConstrainedSid();
  Step(0.0, 5985.0);
  EXPECT_EQ(systems_.vnavTargetAltitude, 6000);
  EXPECT_EQ(systems_.vnavPhaseCode, VNAV_CODE_LEVEL_OR_PATH);
  EXPECT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_VNAV_PTH);
  EXPECT_EQ(systems_.autothrottleSubmode, AT_SUBMODE_SPD);
}

// Below the acceleration height the target is V2 + 15; no usable V2 (100 or
// less, 0 when none was entered) gives 170 instead of a speed near 15 kt.
TEST_F(VnavClimb, TakeoffSpeedBelowTheAccelerationHeight) {
  DescentRoute();
  m_.perfAct.accelHeight = 1000;
  for (const auto& [v2, speed] : std::vector<std::pair<int32_t, int32_t>>{{0, 170}, {100, 170}, {150, 165}}) {
    SCOPED_TRACE(v2);
    m_.perfAct.v2 = v2;
    Step(1.0, 1300.0);
    EXPECT_EQ(systems_.vnavTargetSpeed, speed);
    EXPECT_EQ(systems_.commandedSpeed, speed);
  }
}

// Above the transition the climb Mach takes over once it is the slower; while
// the air data have no calibrated airspeed yet (0) the climb CAS is flown.
TEST_F(VnavClimb, MachOrCasSwitch) {
  DescentRoute();
  m_.perfAct.climbEcon = 0;
  m_.perfAct.climbCas = 300;
  m_.perfAct.climbMach = 0.78f;
  struct Case {
    double mach, cas;
    int32_t target;
  };
  for (const Case& c : {Case{0.6, 0.0, 300}, Case{0.6, 250.0, 300}, Case{0.7, 250.0, 780}}) {
    SCOPED_TRACE(c.cas);
    m_.guidance.mach = c.mach;
    Step(1.0, 12000.0, c.cas);
    EXPECT_EQ(systems_.vnavTargetSpeed, c.target);
  }
}

// Gear and flap limits on the climb speed.
TEST_F(VnavClimb, ConfigurationLimits) {
  DescentRoute();
  m_.perfAct.climbEcon = 0;
  m_.perfAct.climbCas = 300;
  struct Case {
    double gear, flaps;
    int32_t target;
  };
  for (const Case& c : {Case{0, 0, 300}, Case{16384, 0, 265}, Case{0, 100, 245}, Case{0, 2000, 225},
                        Case{0, 5000, 205}}) {
    SCOPED_TRACE(c.flaps);
    m_.guidance.gearHandle = c.gear;
    m_.guidance.flapHandle = c.flaps;
    Step(1.0, 12000.0, 280.0);
    EXPECT_EQ(systems_.vnavTargetSpeed, c.target);
  }
}

// A speed constraint at an AT OR ABOVE fix within the climb holds whether or
// not a level-off constraint follows it (without one it was dropped, and a
// pilot's 230 kt at or above 6,000 ft was climbed through at the climb speed).
TEST_F(VnavClimb, SpeedConstraintAtAnAtOrAboveFixHeldWithoutALevelOff) {
  m_.perfAct.climbEcon = 0;
  m_.perfAct.climbCas = 300;
  struct Case {
    bool levelOffAfter;
  };
  for (const Case& c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.levelOffAfter);
    ResetRoute();
    RouteBuilder b(Route(), kBaseLat, kBaseLon, 0.0);
    RouteLeg& fix = b.Leg("FIX", 10.0, LEG_SID);
    ConstrainAltitude(fix, ALT_ABOVE, 6000);
    ConstrainSpeed(fix, 230.0f);
    RouteLeg& next = b.Leg("NEXT", 10.0);
    if (c.levelOffAfter) ConstrainAltitude(next, ALT_AT, 12000);
    b.Leg("LAST", 40.0);
    b.Finish();
    std::strcpy(Route().destination, "KDST");
    Step(2.0, 5000.0, 280.0);
    EXPECT_EQ(systems_.vnavTargetSpeed, 230);
  }
}

// A fly-by fix is sequenced where its turn begins, some miles before it: its
// speed constraint still holds until the aircraft is abeam the fix (the fix
// square to the track, halfway through the turn), then the climb speed
// returns. The fix TURN (250 kt, at or above 8,000 ft) lies 20 nm north and was
// sequenced; NEXT lies 20 nm beyond it.
TEST_F(VnavClimb, SpeedConstraintOfTheFixTurnedAtHeldUntilAbeam) {
  m_.perfAct.climbEcon = 0;
  m_.perfAct.climbCas = 300;
  RouteBuilder b(Route(), kBaseLat, kBaseLon, 0.0);
  RouteLeg& turn = b.Leg("TURN", 20.0);
  ConstrainAltitude(turn, ALT_ABOVE, 8000);
  ConstrainSpeed(turn, 250.0f);
  m_.guidance.passedLeg = turn;
  RemoveLeg(Route(), 1);
  b.Leg("NEXT", 20.0);
  b.Finish();
  std::strcpy(Route().destination, "KDST");
  struct Case {
    double along, trackDeg;
    int32_t target;
  };
  // Straight at the fix 2 nm before it, then 60 degrees into a right turn; 120
  // degrees into it the fix is behind; 1 nm past it on a straight leg too.
  for (const Case& c : {Case{18.0, 0.0, 250}, Case{18.0, 60.0, 250}, Case{18.0, 120.0, 300}, Case{21.0, 0.0, 300}}) {
    SCOPED_TRACE(testing::Message() << c.along << " nm, track " << c.trackDeg);
    m_.guidance.track = c.trackDeg;
    Step(c.along, 12000.0, 280.0);
    EXPECT_EQ(systems_.vnavTargetSpeed, c.target);
    EXPECT_EQ(systems_.commandedSpeed, c.target);
  }
}

// A speed typed alone on a leg (no altitude) is a limit at its fix as that of
// an AT OR ABOVE is: within the climb it caps the climb speed (it was passed
// over, and 220 kt at a fix 13 nm after take-off was crossed at 246 kt). A
// speed at a fix past the top of climb is slowed for in time: from where the
// level deceleration at idle from the climb speed needs to begin (1.5 nm for
// the thrust to come back and the turn at the fix), not before.
TEST_F(VnavClimb, SpeedAloneCapsTheClimbAndOnePastTheClimbIsSlowedForInTime) {
  m_.perfAct.climbEcon = 0;
  m_.perfAct.climbCas = 300;
  constexpr double kFixAt = 40.0;
  RouteBuilder b(Route(), kBaseLat, kBaseLon, 0.0);
  ConstrainSpeed(b.Leg("NEAR", 10.0, LEG_SID), 230.0f);
  ConstrainSpeed(b.Leg("FAR", kFixAt - 10.0), 220.0f);
  b.Leg("LAST", 40.0);
  b.Finish();
  std::strcpy(Route().destination, "KDST");
  Step(2.0, 5000.0, 280.0);
  EXPECT_EQ(systems_.vnavTargetSpeed, 230) << "the speed alone within the climb";
  RemoveLeg(Route(), 1);
  const double level = DecelerationDistance(m_.perfAct.grossWeight, 14900.0, 300.0, 220.0, 0.0, &systems_);
  ASSERT_LT(level + 3.0, kFixAt - 10.0) << "the fixture's slow-down must begin past NEAR";
  Step(kFixAt - level - 3.0, 14900.0, 300.0);
  EXPECT_EQ(systems_.vnavTargetSpeed, 300) << "the climb speed before the slow-down";
  Step(kFixAt - 2.0, 14900.0, 300.0);
  EXPECT_EQ(systems_.vnavTargetSpeed, 220) << "no room left to slow level past the top of climb";
  EXPECT_EQ(systems_.commandedSpeed, 220);
}

// A speed at a fix past the top of climb: slowing in the last of the climb,
// the aircraft reached the cruise level still fast and slowed level no quicker
// (OLM 250 kt, 2.5 nm past the top of climb at FL170, crossed at 259 kt); and
// the slow-down measured at the altitude the aircraft climbed through, on a
// standard day, began too late (OLM 220 kt, 11 nm past the top of climb at
// FL170 on an ISA+18 day, crossed at 227 kt). The climb is flown no faster than
// the speed from which the level slow-down at the cruise level, in the day's
// temperature, reaches the fix's speed by the fix, begun where the autopilot
// has rounded the climb into the level (10 s at the ground speed) and with its
// 1.5 nm: the climb speed with room to spare, the fix's speed with none, and in
// between the highest speed whose slow-down fits, lower on a warm day.
TEST_F(VnavClimb, SpeedAtAFixPastTheTopOfClimbLimitsTheClimbToWhatItsLevelSlowDownAllows) {
  m_.perfAct.climbEcon = 0;
  m_.perfAct.climbCas = 300;
  m_.perfAct.cruiseAltitude = 25000;
  autoflight_.selectedAltitude = 25000;
  constexpr double kAltitude = 11000.0, kFixSpeed = 250.0, kGroundSpeed = 300.0;
  RouteBuilder b(Route(), kBaseLat, kBaseLon, 0.0);
  RouteLeg& fix = b.Leg("FIX", 60.0);
  ConstrainSpeed(fix, static_cast<float>(kFixSpeed));
  b.Leg("LAST", 40.0);
  b.Finish();
  std::strcpy(Route().destination, "KDST");
  double climb = 0.0, time = 0.0, fuel = 0.0;
  IntegrateClimb(m_.perfAct, m_.perfAct.grossWeight, kAltitude, m_.perfAct.cruiseAltitude, &climb, &time, &fuel,
                 &systems_, &fix, &Route());
  const double cruise = m_.perfAct.cruiseAltitude;
  const double standardK = 288.15 - 0.0019812 * cruise;
  auto slowDown = [&](double from, double isaDeviation) {
    return DecelerationDistance(m_.perfAct.grossWeight, cruise, from, kFixSpeed, 0.0, &systems_) *
           (standardK + isaDeviation) / standardK;
  };
  const double levelOff = kGroundSpeed * 10.0 / 3600.0, margin = 1.5;
  const double full = slowDown(300.0, 0.0);
  ASSERT_GT(climb, full + 5.0) << "the fixture's climb must be longer than the slow-down";
  struct Case {
    double room;  // past the top of climb, beyond the level-off and the margin
    double isaDeviation;
    const char* expect;
  };
  for (const Case& c : {Case{full + 1.0, 0.0, "climb speed"}, Case{-0.5, 0.0, "fix speed"},
                        Case{full * 0.5, 0.0, "highest that fits"}, Case{full * 0.5, 20.0, "highest that fits"},
                        Case{full * 0.5, -20.0, "highest that fits"}}) {
    SCOPED_TRACE(testing::Message() << c.room << " nm, ISA " << c.isaDeviation << ": " << c.expect);
    const double pastTop = c.room + levelOff + margin;
    isaDeviationC_ = c.isaDeviation;
    AirDataAt(kAltitude, 300.0);  // the climb too is predicted in the day's temperature
    double left = 0.0;
    IntegrateClimb(m_.perfAct, m_.perfAct.grossWeight, kAltitude, cruise, &left, &time, &fuel, &systems_, &fix,
                   &Route());
    Step(60.0 - left - pastTop, kAltitude, 300.0, kGroundSpeed);
    const int32_t target = systems_.vnavTargetSpeed;
    EXPECT_EQ(systems_.commandedSpeed, target);
    if (c.room > full) {
      EXPECT_EQ(target, 300);
    } else if (c.room < 1.0) {
      EXPECT_EQ(target, kFixSpeed);
    } else {
      EXPECT_LE(slowDown(target, c.isaDeviation), c.room) << "slowing from the target fits";
      EXPECT_GT(slowDown(target + 1.0, c.isaDeviation), c.room) << "a knot more does not";
      EXPECT_GT(target, kFixSpeed);
      EXPECT_LT(target, 300);
    }
  }
}

// Its AT OR BELOW (or AT) altitude holds likewise: the climb levels at it until
// abeam the fix, then goes on to the next constraint (NEXT, 5 nm on, at 12,000 ft). The
// passed copy of the leg carries the altitude it was sequenced at, not the
// constraint's. An AT OR ABOVE fix is climbed through; the CLB delete request
// takes the held constraint below the MCP altitude as it takes the route's.
TEST_F(VnavClimb, AltitudeConstraintOfTheFixTurnedAtHeldUntilAbeam) {
  struct Case {
    int16_t kind;
    double along, trackDeg;
    int32_t deleteRequest;
    const char* targetFix;
    int32_t target;
  };
  for (const Case& c : {Case{ALT_BELOW, 18.0, 0.0, 0, "TURN", 8000}, Case{ALT_AT, 18.0, 60.0, 0, "TURN", 8000},
                        Case{ALT_BELOW, 18.0, 120.0, 0, "NEXT", 12000}, Case{ALT_BELOW, 21.0, 0.0, 0, "NEXT", 12000},
                        Case{ALT_ABOVE, 18.0, 0.0, 0, "NEXT", 12000}, Case{ALT_BELOW, 18.0, 0.0, 2, "NEXT", 12000}}) {
    SCOPED_TRACE(testing::Message() << c.kind << ", " << c.along << " nm, track " << c.trackDeg << ", delete "
                                    << c.deleteRequest);
    ResetRoute();
    RouteBuilder b(Route(), kBaseLat, kBaseLon, 0.0);
    RouteLeg& turn = b.Leg("TURN", 20.0);
    ConstrainAltitude(turn, c.kind, 8000);
    m_.guidance.passedLeg = turn;
    m_.guidance.passedLeg.altitude = 7890;  // stamped at the sequencing
    m_.guidance.turnedFix = RouteLeg{};     // each case a fix newly sequenced
    m_.guidance.passedLegConstraintAltitude = 8000;
    RemoveLeg(Route(), 1);
    ConstrainAltitude(b.Leg("NEXT", 5.0), ALT_AT, 12000);
    b.Leg("LAST", 40.0);
    b.Finish();
    std::strcpy(Route().destination, "KDST");
    autoflight_.selectedAltitude = 15000;
    m_.perfAct.climbConstraintAction = c.deleteRequest;
    m_.guidance.track = c.trackDeg;
    Step(c.along, 7900.0, 250.0);
    EXPECT_EQ(systems_.vnavTargetAltitude, c.target);
    EXPECT_STREQ(m_.perfAct.climbConstraintFix, c.targetFix);
    EXPECT_EQ(m_.perfAct.climbConstraintAltitude, c.target);
    EXPECT_EQ(m_.perfAct.climbConstraintAction, 0);
  }
}

// A climb whose distance to the cruise level outruns the route (slower than
// planned near the aircraft's ceiling, or in a strong tailwind) walked on past
// the top of descent and took the arrival's AT 5000 for its level-off: the
// aircraft levelled there, thousands of feet above it, and never reached the
// cruise level or the descent. The constraints past the published top of
// descent are the descent's; with none published the walk is the climb's own.
TEST_F(VnavClimb, ConstraintsPastThePublishedTopOfDescentAreNoLevelOff) {
  struct Case {
    float todDistance;  // nm from the aircraft, 0 none published
    int32_t target;
    const char* fix;
  };
  // DESC is 15 nm ahead; the climb from 3000 ft to FL250 takes far more.
  for (const Case& c : {Case{0.0f, 5000, "DESC"}, Case{25.0f, 5000, "DESC"}, Case{8.0f, 25000, ""},
                        Case{-3.0f, 25000, ""}}) {
    SCOPED_TRACE(c.todDistance);
    ResetRoute();
    RouteBuilder b(Route(), kBaseLat, kBaseLon, 0.0);
    b.Leg("MID", 5);
    ConstrainAltitude(b.Leg("DESC", 10, LEG_STAR), ALT_AT, 5000);
    ConstrainAltitude(b.Leg("LAST", 20, LEG_STAR), ALT_AT, 3000);
    b.Finish();
    std::strcpy(Route().destination, "KDST");
    m_.perfAct.cruiseAltitude = 25000;
    autoflight_.selectedAltitude = 25000;
    m_.perfAct.todDistance = c.todDistance;
    Step(0.0, 3000.0);
    EXPECT_EQ(m_.fmcState.vnavPhase, VNAV_CLIMB);
    EXPECT_EQ(systems_.vnavTargetAltitude, c.target);
    EXPECT_STREQ(m_.perfAct.climbConstraintFix, c.fix);
    // Below a level-off the climb goes on at climb thrust.
    EXPECT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_VNAV_SPD);
  }
}

class VnavCruise : public VerticalGuidanceTest {
 protected:
  VnavCruise() {
    m_.fmcState.vnavPhase = VNAV_CRUISE;
    systems_.vnavPhaseCode = 2;
    DescentRoute();
    StraightPath();
    m_.perfAct.todDistance = 100.0f;
  }
  // One step with the aircraft `beforeTd` nm before the top of descent.
  void StepBeforeTd(double beforeTd) { StepBeforeDesc(PathLength() + beforeTd, 15000.0); }

  static constexpr double kFixAt = 30.0;
  // Cruising at 320 kt toward FIX (220 kt) kFixAt nm north, DESC 100 nm on.
  RouteLeg& CruiseTowardASpeedConstraint() {
    m_.perfAct.cruiseEcon = m_.perfAct.cruiseLrc = 0;
    m_.perfAct.cruiseSpeed = 320.0f;
    ResetRoute();
    RouteBuilder b(Route(), kBaseLat, kBaseLon, 0.0);
    RouteLeg& fix = b.Leg("FIX", kFixAt);
    ConstrainSpeed(fix, 220.0f);
    ConstrainAltitude(b.Leg("DESC", 100.0, LEG_STAR), ALT_AT, 5000);
    b.Finish();
    std::strcpy(Route().destination, "KDST");
    return fix;
  }
};

// With the MCP altitude left at cruise level: the alert 15-17 nm before T/D,
// RESET MCP ALT once inside 15 nm, and the descent at T/D.
TEST_F(VnavCruise, AlertsBeforeTheTopOfDescentThenDescends) {
  StepBeforeTd(18.0);
  EXPECT_EQ(autoflight_.topOfDescentAlert, 0);
  EXPECT_EQ(systems_.constraintAltitude, 5000);
  EXPECT_STREQ(m_.perfAct.descentConstraintFix, "DESC");
  EXPECT_DOUBLE_EQ(systems_.todDistance, 100.0);
  StepBeforeTd(16.0);
  EXPECT_EQ(autoflight_.topOfDescentAlert, 1);
  EXPECT_EQ(Scratchpad(), "");
  StepBeforeTd(14.0);
  EXPECT_EQ(Scratchpad(), "RESET MCP ALT");
  ClearScratchpad();
  StepBeforeTd(13.0);
  EXPECT_EQ(Scratchpad(), "") << "posted once per cruise";
  EXPECT_EQ(m_.fmcState.vnavPhase, VNAV_CRUISE);
  StepBeforeTd(-0.1);
  EXPECT_EQ(m_.fmcState.vnavPhase, VNAV_DESCENT);
  EXPECT_EQ(m_.fmcState.vnavPageShown, VNAV_DESCENT);
  EXPECT_EQ(systems_.vnavTargetAltitude, 5000);
}

// An MCP altitude already set below the cruise altitude needs no reminder.
TEST_F(VnavCruise, NoAlertWithTheMcpAltitudeLowered) {
  autoflight_.selectedAltitude = 5000;
  for (double before : {16.0, 14.0, 1.0}) StepBeforeTd(before);
  EXPECT_EQ(autoflight_.topOfDescentAlert, 0);
  EXPECT_EQ(Scratchpad(), "");
}

// Cruise level, cruise climb and cruise descent toward a changed cruise altitude.
TEST_F(VnavCruise, HoldsTheCruiseAltitude) {
  struct Case {
    double altitude;
    int32_t code, pitch, thrust, verticalSpeed;
  };
  m_.perfAct.cruiseEcon = m_.perfAct.cruiseLrc = 0;
  m_.perfAct.cruiseSpeed = 0.8f;
  for (const Case& c : {Case{15000, 2, 2, 3, 0}, Case{14000, 1, 1, 4, 0}, Case{16000, 2, 2, 3, -1250}}) {
    SCOPED_TRACE(c.altitude);
    StepBeforeDesc(80.0, c.altitude);
    EXPECT_EQ(systems_.vnavPhaseCode, c.code);
    EXPECT_EQ(systems_.pitchSubmode, c.pitch);
    EXPECT_EQ(systems_.autothrottleSubmode, c.thrust);
    EXPECT_EQ(systems_.vnavVerticalSpeed, c.verticalSpeed);
    EXPECT_EQ(systems_.commandedSpeed, 800);
  }
}

// The DES NOW request starts the descent at once when a T/D exists.
TEST_F(VnavCruise, DescentRequestStartsTheDescent) {
  m_.perfAct.descentConstraintAction = 1;
  StepBeforeTd(40.0);
  EXPECT_EQ(m_.perfAct.descentConstraintAction, 0);
  EXPECT_EQ(m_.fmcState.vnavPhase, VNAV_DESCENT);
}

// Within 4 nm of T/D with VNAV engaged the target is the path's first speed
// below the present altitude.
TEST_F(VnavCruise, SpeedAnticipatedBeforeTheTopOfDescent) {
  m_.perfAct.cruiseEcon = m_.perfAct.cruiseLrc = 0;
  m_.perfAct.cruiseSpeed = 0.8f;
  path_.speed[0] = 0.7;
  StepBeforeTd(3.0);
  EXPECT_EQ(systems_.vnavTargetSpeed, 700);
  StepBeforeTd(5.0);
  EXPECT_EQ(systems_.vnavTargetSpeed, 800);
}

// A speed constraint of the climb whose fix the cruise reaches first (220 kt at
// or above 8,000 ft, crossed at FL170 at 313 kt), or one typed on a leg in
// flight, holds in the cruise: the cruise speed until the level deceleration
// at idle to it (with 1.5 nm for the thrust to come back and the turn at the
// fix) must begin, the constraint from there to the fix, the cruise speed again
// past it. The measure is from the cruise speed, so the point does not move as
// the aircraft slows.
TEST_F(VnavCruise, SlowsLevelForASpeedConstraintAhead) {
  RouteLeg& fix = CruiseTowardASpeedConstraint();
  ConstrainAltitude(fix, ALT_ABOVE, 8000);
  const double level = DecelerationDistance(m_.perfAct.grossWeight, 15000.0, 320.0, 220.0, 0.0, &systems_);
  struct Case {
    double along, cas;
    int32_t target;
  };
  for (const Case& c : {Case{kFixAt - level - 3.0, 320.0, 320}, Case{kFixAt - level, 320.0, 220},
                        Case{kFixAt - 1.0, 225.0, 220}}) {
    SCOPED_TRACE(c.along);
    Step(c.along, 15000.0, c.cas);
    EXPECT_EQ(systems_.vnavTargetSpeed, c.target);
    EXPECT_EQ(systems_.commandedSpeed, c.target);
    EXPECT_EQ(m_.fmcState.vnavPhase, VNAV_CRUISE);
  }
  m_.guidance.passedLeg = fix;
  RemoveLeg(Route(), 1);
  Step(kFixAt + 1.0, 15000.0, 220.0);
  EXPECT_EQ(systems_.vnavTargetSpeed, 320) << "past the fix";
}

// Fault: the slow-down was measured from the cruise speed while the aircraft,
// just levelled at the top of climb, flew faster (323 kt at FL140 for the
// 314 kt of Mach .609; the thrust takes a while to give back what the
// level-off added): the slowing began 0.8 nm late, and with an offset joined on
// the way a 250 kt constraint was crossed at 261 kt. Faster than the target,
// level or climbing to a new cruise level, the slow-down is measured from the
// speed flown; at or below the target, from the target, as before.
TEST_F(VnavCruise, SlowsForASpeedConstraintFromTheSpeedFlownWhenFaster) {
  CruiseTowardASpeedConstraint();
  constexpr double kTargetCas = 320.0, kFlownCas = 335.0, kFixKt = 220.0;
  constexpr double kMarginNm = 1.5;  // the thrust coming back and the turn at the fix
  struct Case {
    const char* what;
    double altitude;
  };
  for (const Case& c : {Case{"level at the cruise altitude", 15000.0}, Case{"climbing to it", 13000.0}}) {
    SCOPED_TRACE(c.what);
    const double fromFlown =
        DecelerationDistance(m_.perfAct.grossWeight, c.altitude, kFlownCas, kFixKt, 0.0, &systems_) + kMarginNm;
    const double fromTarget =
        DecelerationDistance(m_.perfAct.grossWeight, c.altitude, kTargetCas, kFixKt, 0.0, &systems_) + kMarginNm;
    ASSERT_GT(fromFlown - fromTarget, 0.5) << "the fixture's two starts must lie apart by more than the steps";
    const double between = kFixAt - (fromFlown + fromTarget) / 2.0;
    Step(between, c.altitude, kFlownCas);
    EXPECT_EQ(systems_.vnavTargetSpeed, 220) << "faster than the target: within the slow-down from the speed flown";
    Step(between, c.altitude, kTargetCas);
    EXPECT_EQ(systems_.vnavTargetSpeed, 320) << "at the target: its own slow-down begins nearer the fix";
    Step(kFixAt - fromTarget + 0.2, c.altitude, kTargetCas - 10.0);
    EXPECT_EQ(systems_.vnavTargetSpeed, 220) << "slower than the target once slowing: still the fix's speed";
  }
}

// Fault: the level slow-down was measured in miles of air against miles of
// ground, so with the wind behind it began late (a 250 kt constraint crossed at
// 266 kt with a 60 kt tailwind) and into the wind early. The slowing takes the
// same time either way, and the wind carries the aircraft all that time: over
// the ground the slowing is its air distance plus the wind along the track
// times the time, the air distance over the mean of the true airspeeds it
// slows between. Reckoned at the present true airspeed, the wind's share fell
// short with the wind behind: a 250 kt constraint crossed at 255.1 kt with a
// 60 kt tailwind. Here 300 kt over the ground at 400 kt true, a 100 kt headwind.
TEST_F(VnavCruise, SlowsForASpeedConstraintOverTheGroundTheWindMakes) {
  CruiseTowardASpeedConstraint();
  m_.guidance.trueAirspeed = 400.0f;  // the fixture's steps fly 300 kt over the ground
  const double air = DecelerationDistance(m_.perfAct.grossWeight, 15000.0, 320.0, 220.0, 0.0, &systems_);
  // The fixture's standard day at 15000 ft: 220 kt is this share of 320 kt's true airspeed.
  const double delta = PressureRatio(15000.0), theta = 1.0 - 6.8756e-6 * 15000.0;
  const double slowTas = 400.0 * CasToTas(220.0, delta, theta) / CasToTas(320.0, delta, theta);
  const double hours = air / ((400.0 + slowTas) / 2.0);
  const double ground = air - 100.0 * hours;
  const double begins = kFixAt - (ground + 1.5);  // with the 1.5 nm for the thrust
  ASSERT_GT(air * 0.25, 0.6) << "the fixture's air and ground distances must differ by more than the steps";
  ASSERT_GT(air * 300.0 / 400.0 - ground, 0.3) << "the mean true airspeed must move the start by more than the steps";
  Step(begins - 0.3, 15000.0, 320.0);
  EXPECT_EQ(systems_.vnavTargetSpeed, 320);
  Step(begins + 0.3, 15000.0, 320.0);
  EXPECT_EQ(systems_.vnavTargetSpeed, 220);
}

// Fault: the slowing was measured to the fix, but LNAV begins a fly-by turn
// R tan(A/2) before its fix (R the radius at the 25-degree bank limit): with a
// large turn the aircraft entered it still fast, and the turn, its radius
// growing with the square of the speed, swung miles inside the fix (PAE 250 KT,
// a 123-degree turn at FL110: entered at 302 kt, 267 kt when nearest PAE, 5.2 nm
// inside it). The fix's speed is reached where the turn begins: the level
// slow-down (with its 1.5 nm) ends at the turn's start, worked out here from
// the fix's speed alone, a still-air turn at the bank limit.
TEST_F(VnavCruise, SlowsForASpeedConstraintToWhereTheTurnAtItsFixBegins) {
  constexpr double kFixKt = 220.0, kAltitude = 15000.0, kMarginNm = 1.5;
  const double level = DecelerationDistance(m_.perfAct.grossWeight, kAltitude, 320.0, kFixKt, 0.0, &systems_);
  // The fixture's standard day: the true airspeed of the fix's speed, and the
  // radius of a turn at 25 degrees of bank, V^2 / (g tan 25).
  const double delta = PressureRatio(kAltitude), theta = 1.0 - 6.8756e-6 * kAltitude;
  const double feetPerSecond = CasToTas(kFixKt, delta, theta) * 6076.12 / 3600.0;
  const double radius = feetPerSecond * feetPerSecond / (32.174 * std::tan(25.0 * std::numbers::pi / 180.0)) / 6076.12;
  for (const double turnDeg : {0.0, 60.0, 120.0}) {
    SCOPED_TRACE(testing::Message() << "a turn of " << turnDeg << " deg at FIX");
    CruiseTowardASpeedConstraint();
    ResetRoute();
    RouteBuilder in(Route(), kBaseLat, kBaseLon, 0.0);
    RouteLeg& fix = in.Leg("FIX", kFixAt);
    ConstrainSpeed(fix, static_cast<float>(kFixKt));
    RouteBuilder out(Route(), fix.lat, fix.lon, turnDeg);
    ConstrainAltitude(out.Leg("DESC", 100.0, LEG_STAR), ALT_AT, 5000);
    out.Finish();
    std::strcpy(Route().destination, "KDST");
    const double turnStart = kFixAt - radius * std::tan(turnDeg * std::numbers::pi / 360.0);
    Step(turnStart - level - kMarginNm - 1.0, kAltitude, 320.0);
    EXPECT_EQ(systems_.vnavTargetSpeed, 320) << "the cruise speed a mile before the slow-down";
    Step(turnStart - level - kMarginNm + 0.1, kAltitude, 320.0);
    EXPECT_EQ(systems_.vnavTargetSpeed, static_cast<int32_t>(kFixKt)) << "the slow-down ends where the turn begins";
    EXPECT_EQ(systems_.commandedSpeed, static_cast<int32_t>(kFixKt));
  }
}

// A path that starts well below the cruise speed (a speed constraint just
// after T/D): the path's speed is taken early enough to slow to it level at
// idle before T/D, not only 4 nm before it.
TEST_F(VnavCruise, SlowsLevelToThePathSpeedBeforeTheTopOfDescent) {
  m_.perfAct.cruiseEcon = m_.perfAct.cruiseLrc = 0;
  m_.perfAct.cruiseSpeed = 320.0f;
  const double cruiseCas = 320.0, pathCas = 250.0;
  StraightPath(pathCas);
  const double level = DecelerationDistance(m_.perfAct.grossWeight, 15000.0, cruiseCas, pathCas, 0.0, &systems_);
  ASSERT_GT(level, 4.5) << "the fixture's deceleration must need more than the usual 4 nm";
  auto targetAt = [&](double beforeTd) {
    StepBeforeDesc(PathLength() + beforeTd, 15000.0, cruiseCas);
    return systems_.vnavTargetSpeed;
  };
  EXPECT_EQ(targetAt(level + 5.0), 320) << "cruise speed well before the deceleration";
  EXPECT_EQ(targetAt(level), 250) << "slowing from where the level deceleration needs to begin";
  EXPECT_EQ(systems_.commandedSpeed, 250);
  EXPECT_EQ(m_.fmcState.vnavPhase, VNAV_CRUISE) << "still level in the cruise";
}

}  // namespace
