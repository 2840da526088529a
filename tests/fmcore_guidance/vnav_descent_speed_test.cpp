// VNAV descent speeds on a path with a planned deceleration: the commanded
// speed, the band that follows the deceleration, the limit past a speed
// constraint and below a speed restriction's altitude, and the speed below the
// path taken where the aircraft is.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "fmcore/guidance/segment_predictions.h"
#include "tests/fmcore_guidance/vertical_guidance_fixture.h"

namespace {

// The path from 15,000 ft at 300 kt: idle on 0.05 down to 11,000 ft, a 0.025
// deceleration to 250 kt ending at SLOW (10,000 ft or above, 250 kt), then 250 kt on
// 0.05 down to DESC at 5,000 ft.
class VnavDescentSpeed : public VerticalGuidanceTest {
 protected:
  static constexpr double kToSlow = 5000.0 / (kPathSlope * kFtPerNm);       // SLOW before DESC, nm
  static constexpr double kDeceleration = 1000.0 / (0.025 * kFtPerNm);      // nm
  static constexpr double kIdleTop = 4000.0 / (kPathSlope * kFtPerNm);      // nm
  static constexpr int32_t kConstraint = 250;
  static constexpr int32_t kTicksToOverspeed = 10;  // the band's overspeed count

  VnavDescentSpeed() {
    m_.fmcState.vnavPhase = VNAV_DESCENT;
    systems_.vnavPhaseCode = 2;
    autoflight_.selectedAltitude = 3000;
    RouteBuilder b(Route(), kBaseLat, kBaseLon, 0.0);
    RouteLeg& slow = b.Leg("SLOW", kDescAt - kToSlow, LEG_STAR);
    ConstrainAltitude(slow, ALT_ABOVE, 10000);
    ConstrainSpeed(slow, kConstraint);
    ConstrainAltitude(b.Leg("DESC", kToSlow, LEG_STAR), ALT_AT, 5000);
    b.Finish();
    const int32_t altitude[4] = {15000, 11000, 10000, 5000};
    const double length[4] = {kIdleTop, kDeceleration, kToSlow, 0.0};
    const double gradient[4] = {kPathSlope, 0.025, kPathSlope, 0.0};
    const double speed[4] = {300.0, kConstraint, kConstraint, kConstraint};
    double along = 0.0;
    for (int i = 0; i < 4; ++i) {
      along += length[i];
      path_.altitude[i] = altitude[i];
      path_.segmentLength[i] = length[i];
      path_.distanceAlongPath[i] = i < 3 ? along : 0.0;
      path_.gradient[i] = gradient[i];
      path_.speed[i] = speed[i];
    }
    PerfRecord& p = m_.perfAct;
    std::strcpy(p.endOfDescentFix, "DESC");
    p.endOfDescentAltitude = 5000;
    std::strcpy(p.descentConstraintFix, "SLOW");
    p.descentConstraintAltitude = 10000;
    systems_.constraintAltitude = 10000;
    // The schedule the path was built on: 300 kt, no restriction.
    p.descentEcon = 0;
    p.descentCas = 300;
    p.descentMach = 0.0f;
    p.descentTransitionAltitude = 0;
    p.descentTransitionSpeed = 0;
  }
  // nm before DESC of a fraction of the way along the deceleration.
  static double IntoDeceleration(double f) { return kToSlow + kDeceleration * (1.0 - f); }
  static double PathAltitudeAt(double toGo) {
    if (toGo <= kToSlow) return PathAltitude(toGo);
    if (toGo <= kToSlow + kDeceleration) return 10000.0 + (toGo - kToSlow) * kFtPerNm * 0.025;
    return 11000.0 + (toGo - kToSlow - kDeceleration) * kFtPerNm * kPathSlope;
  }
  // SLOW passed: DESC is leg 1.
  // SLOW sequenced as the aircraft passes it on the path.
  void SequenceSlow() {
    StepBeforeDesc(kToSlow, PathAltitudeAt(kToSlow), kConstraint);
    m_.guidance.passedLeg = LegNamed("SLOW");
    RemoveLeg(Route(), 1);
    StepBeforeDesc(kToSlow, PathAltitudeAt(kToSlow), kConstraint);
  }
  // Ticks on the path at one place and speed; true when VNAV gave up the path
  // for the speed (VNAV SPD).
  bool OverspeedOnPath(double toGo, double cas) {
    m_.guidance.speedBandTicks = 0;
    for (int tick = 0; tick < kTicksToOverspeed; ++tick) StepBeforeDesc(toGo, PathAltitudeAt(toGo), cas);
    return systems_.pitchSubmode == 1;
  }
};

// From the start of the deceleration the constraint is commanded, and the
// band's lower edge follows the planned speed down: slowing as planned never
// brings thrust back (the target was the speed at the deceleration's start
// and its lower edge 10 kt under it, so at 285 kt the autothrottle held 290).
TEST_F(VnavDescentSpeed, DecelerationCommandsTheConstraintAndItsLowerEdgeFollowsThePlan) {
  struct Case {
    double fraction, cas;  // planned there: 300 - 50 x fraction
  };
  for (const Case& c : {Case{0.05, 297.0}, Case{0.3, 283.0}, Case{0.6, 268.0}, Case{0.9, 254.0}}) {
    SCOPED_TRACE(c.fraction);
    StepBeforeDesc(IntoDeceleration(c.fraction), PathAltitudeAt(IntoDeceleration(c.fraction)), c.cas);
    EXPECT_EQ(systems_.commandedSpeed, kConstraint);
    EXPECT_EQ(systems_.vnavTargetSpeed, kConstraint);
    EXPECT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_VNAV_PTH);
    EXPECT_NE(systems_.autothrottleSubmode, AT_SUBMODE_SPD) << "no thrust for a speed above the plan";
  }
  // Well below the plan the autothrottle holds the constraint, no more.
  StepBeforeDesc(IntoDeceleration(0.3), PathAltitudeAt(IntoDeceleration(0.3)), 260.0);
  EXPECT_EQ(systems_.autothrottleSubmode, AT_SUBMODE_SPD);
  EXPECT_EQ(systems_.commandedSpeed, kConstraint);
}

// Approaching the fix the upper edge closes on the planned speed, so the
// aircraft reaches SLOW at most 5 kt over its constraint (a speed constraint is
// a limit; 5 kt is what a crew allows itself over it); past SLOW the
// constraint itself is the upper edge. Halfway down, half the 15 kt margin
// over the planned speed is left.
TEST_F(VnavDescentSpeed, UpperEdgeClosesOnTheConstraintAndHoldsPastTheFix) {
  struct Case {
    double toGo, cas;
    bool overspeed;
  };
  const Case cases[] = {
      {IntoDeceleration(0.5), 280.0, false},  // planned 275
      {IntoDeceleration(0.5), 284.0, true},
      {IntoDeceleration(0.98), kConstraint + 6.0, true},
      {IntoDeceleration(0.98), kConstraint + 1.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.toGo << " nm to go at " << c.cas << " kt");
    EXPECT_EQ(OverspeedOnPath(c.toGo, c.cas), c.overspeed);
  }
  SequenceSlow();
  EXPECT_TRUE(OverspeedOnPath(kToSlow - 2.0, kConstraint + 3.0));
  EXPECT_FALSE(OverspeedOnPath(kToSlow - 2.0, kConstraint - 2.0));
  EXPECT_EQ(systems_.commandedSpeed, kConstraint);
}

// Past SLOW the path is held at the constraint below the schedule. On a path
// as steep as idle with the speedbrake holds, the aircraft gains a knot or
// two where the wind along the track eases (a turn); VNAV keeps the path for
// that, within the crew's 5 kt over a constraint, and slows on pitch beyond
// it. Leaving the path at half a knot over put a generated flight more than
// the crew's 150 ft high at the next fix's AT constraint.
TEST_F(VnavDescentSpeed, PastTheFixTheHeldSpeedKeepsThePathForAKnotOrTwo) {
  SequenceSlow();
  struct Case {
    double over;  // kt over the constraint
    bool overspeed;
  };
  for (const Case& c : {Case{0.5, false}, Case{1.5, false}, Case{2.5, true}, Case{4.0, true}}) {
    SCOPED_TRACE(c.over);
    EXPECT_EQ(OverspeedOnPath(kToSlow - 2.0, kConstraint + c.over), c.overspeed);
    EXPECT_EQ(systems_.pitchSubmode, c.overspeed ? PITCH_SUBMODE_VNAV_SPD : PITCH_SUBMODE_VNAV_PTH);
  }
}

// A deceleration laid on a segment steeper than idle slows the aircraft on
// (the onward path slows at 6 kt per nm on its straight segment whatever its
// gradient): only drag slows it there, so the planned speed is the limit from
// the start and DRAG REQUIRED comes while the whole slowing is left to fly.
// With the 15 kt closing margin of an idle deceleration the aircraft, held at
// its speed on the path, was told only in the last mile and crossed the fix
// nearly 6 kt over its constraint. A deceleration idle flies keeps the margin, and
// so does one steep only over the ground, into a headwind: the air's gradient
// (the ground's times ground speed over true airspeed) is what idle flies.
TEST_F(VnavDescentSpeed, ADecelerationSteeperThanIdleAsksForDragFromItsStart) {
  struct Case {
    double gradient, groundSpeed;
    bool overspeed;
  };
  constexpr double kTas = 340.0;
  for (const Case& c : {Case{0.025, 300.0, false}, Case{0.07, 300.0, true}, Case{0.07, kTas * 0.025 / 0.07, false}}) {
    SCOPED_TRACE(testing::Message() << c.gradient << " at " << c.groundSpeed << " kt");
    m_.guidance.trueAirspeed = static_cast<float>(kTas);
    const double air = c.gradient * c.groundSpeed / kTas;
    EXPECT_EQ(IdleSlowsOnGradient(m_.perfAct.grossWeight, 10500.0, 300.0, kConstraint, air, &systems_),
              !c.overspeed);
    // The deceleration from 300 to 250 kt ends at SLOW (10,000 ft) on the
    // case's gradient, the idle segment above it as steep as it takes.
    const double top = 10000.0 + c.gradient * kDeceleration * kFtPerNm;
    path_.altitude[1] = static_cast<int32_t>(top);
    path_.gradient[0] = (15000.0 - top) / (kIdleTop * kFtPerNm);
    path_.gradient[1] = c.gradient;
    const double f = 0.3;  // planned there: 285 kt
    const double toGo = IntoDeceleration(f);
    const double altitude = 10000.0 + (toGo - kToSlow) * kFtPerNm * c.gradient;
    ClearScratchpad();
    m_.guidance.speedBandTicks = 0;
    m_.guidance.dragRequiredShown = 0;
    for (int tick = 0; tick < kTicksToOverspeed; ++tick) StepBeforeDesc(toGo, altitude, 288.0, c.groundSpeed);
    EXPECT_EQ(systems_.pitchSubmode, c.overspeed ? PITCH_SUBMODE_VNAV_SPD : PITCH_SUBMODE_VNAV_PTH);
    EXPECT_EQ(Scratchpad(), c.overspeed ? "DRAG REQUIRED" : "");
  }
}

// Below a speed restriction's altitude the band has the same 15 kt over the
// restriction's speed as over a planned speed anywhere, and below 10,000 ft
// no more than up to 245 kt, 5 kt (the crew's speed tolerance) under the
// 250-kt limit (14 CFR 91.117(a)). Topped at the restriction's speed, which is
// also the speed flown, a knot or two over it for 5 s took VNAV off the path
// at idle with DRAG REQUIRED (seven times in one descent).
TEST_F(VnavDescentSpeed, BelowARestrictionTheBandHasRoomOverItsSpeedShortOf250Kt) {
  struct Case {
    int32_t transitionSpeed, restrictionAltitude, restrictionSpeed;  // the DES page's, 0 none
    double cas;
    bool overspeed;
    int32_t commanded;
  };
  const Case cases[] = {
      {240, 0, 0, 238.0, false, 240}, {240, 0, 0, 241.5, false, 240}, {240, 0, 0, 244.5, false, 240},
      {240, 0, 0, 246.0, true, 240},
      // The crew's 210 kt from 9,000 ft: room up to 225 kt.
      {240, 9000, 210, 222.0, false, 210}, {240, 9000, 210, 226.0, true, 210},
  };
  PerfRecord& p = m_.perfAct;
  p.descentTransitionAltitude = 10000;
  SequenceSlow();
  const double toGo = kToSlow - 5.0;  // about 8,500 ft
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.restrictionSpeed << "/" << c.restrictionAltitude << " at " << c.cas << " kt");
    p.descentTransitionSpeed = c.transitionSpeed;
    p.descentRestrictionAltitude = c.restrictionAltitude;
    p.descentRestrictionSpeed = c.restrictionSpeed;
    ClearScratchpad();
    m_.guidance.dragRequiredShown = 0;
    EXPECT_EQ(OverspeedOnPath(toGo, c.cas), c.overspeed);
    EXPECT_EQ(Scratchpad(), c.overspeed ? "DRAG REQUIRED" : "");
    EXPECT_EQ(systems_.commandedSpeed, c.commanded);
  }
}

// Under a 250-kt restriction below 10,000 ft VNAV asks for the speed it holds
// the aircraft under, 245 kt: asked for 250 the aircraft would be held on
// pitch below what the autothrottle is told to fly. With no restriction at
// all (the crew deleted the speed transition: a clearance to fly faster)
// the path's own speed stands.
TEST_F(VnavDescentSpeed, A250KtRestrictionIsFlownUnderTheCeiling) {
  PerfRecord& p = m_.perfAct;
  SequenceSlow();
  for (const int32_t transition : {250, 0}) {
    SCOPED_TRACE(transition);
    p.descentTransitionAltitude = transition > 0 ? 10000 : 0;
    p.descentTransitionSpeed = transition;
    StepBeforeDesc(kToSlow - 5.0, PathAltitudeAt(kToSlow - 5.0), 244.0);
    EXPECT_EQ(systems_.commandedSpeed, transition > 0 ? 245 : kConstraint);
  }
}

// On the path below 10,000 ft under the 240-kt restriction, the speed comes
// near the ceiling: VNAV leaves the path at once, as late as the turn of the
// flight path allows for where the speed is going (at the path's 1,820 ft/min,
// steeper than idle holds the speed on, the aircraft gains about half a knot
// a second), and holds the speed on pitch: never faster down than the path,
// never a climb. DRAG REQUIRED comes once, on the occasion's tenth tick. A
// knot or two over the restriction's speed with the path as steep as the
// speed holds on is no occasion: the path is kept and nothing is said.
TEST_F(VnavDescentSpeed, NearTheCeilingThePathIsLeftAtOnceAndDragAskedForOnce) {
  PerfRecord& p = m_.perfAct;
  p.descentTransitionAltitude = 10000;
  p.descentTransitionSpeed = 240;
  SequenceSlow();
  const double toGo = kToSlow - 5.0;
  const double altitude = PathAltitudeAt(toGo);
  auto fly = [&](double cas, double groundSpeed, int ticks) {
    m_.guidance.speedBandTicks = 0;
    ClearScratchpad();
    int dragRequired = 0;
    for (int tick = 1; tick <= ticks; ++tick) {
      AirDataAt(altitude, cas);
      airData_.trueAirspeed = CasToTas(cas, PressureRatio(altitude), 1.0 - 6.8756e-6 * altitude);
      // Flying the path: its vertical speed at the ground speed.
      m_.guidance.verticalSpeed = -kPathSlope * groundSpeed * kFtPerNm / 60.0;
      StepBeforeDesc(toGo, altitude, cas, groundSpeed);
      EXPECT_LE(systems_.vnavVerticalSpeed, 0) << "never a climb";
      if (Scratchpad() == "DRAG REQUIRED") {
        ++dragRequired;
        EXPECT_EQ(tick, kTicksToOverspeed);
        ClearScratchpad();
      }
    }
    return dragRequired;
  };
  constexpr double kSteep = 360.0;  // kt over the ground in a tailwind: the path 1,820 ft/min down
  AirDataAt(altitude, 244.0);
  airData_.trueAirspeed = CasToTas(244.0, PressureRatio(altitude), 1.0 - 6.8756e-6 * altitude);
  const double holding = AvailableVerticalSpeed(244.0, &systems_);
  ASSERT_GT(holding, -kPathSlope * kSteep * kFtPerNm / 60.0 + 500.0) << "the path steeper than idle holds the speed on";
  // Where the path comes down as the speed holds on (the ground speed for it).
  const double asSteepAsIdle = -holding / (kPathSlope * kFtPerNm / 60.0);
  struct Case {
    double cas, groundSpeed;
    bool leftAtOnce;
    int dragRequired;  // over 30 ticks
  };
  for (const Case& c : {Case{238.0, kSteep, false, 0}, Case{243.5, kSteep, true, 1}, Case{246.0, kSteep, true, 1},
                        Case{241.5, asSteepAsIdle, false, 0}, Case{242.5, asSteepAsIdle, false, 0}}) {
    SCOPED_TRACE(testing::Message() << c.cas << " kt at " << c.groundSpeed << " kt over the ground");
    m_.guidance.speedBandTicks = 0;
    m_.guidance.verticalSpeed = -kPathSlope * c.groundSpeed * kFtPerNm / 60.0;
    AirDataAt(altitude, c.cas);
    airData_.trueAirspeed = CasToTas(c.cas, PressureRatio(altitude), 1.0 - 6.8756e-6 * altitude);
    StepBeforeDesc(toGo, altitude, c.cas, c.groundSpeed);
    const int32_t pathFpm = static_cast<int32_t>(std::trunc(-kPathSlope * c.groundSpeed * kFtPerNm / 60.0));
    EXPECT_EQ(systems_.pitchSubmode, c.leftAtOnce ? PITCH_SUBMODE_VNAV_SPD : PITCH_SUBMODE_VNAV_PTH);
    if (c.leftAtOnce) { EXPECT_GT(systems_.vnavVerticalSpeed, pathFpm); }
    EXPECT_EQ(fly(c.cas, c.groundSpeed, 30), c.dragRequired);
    EXPECT_EQ(systems_.commandedSpeed, 240);
  }
}

// A speed restriction is met by its altitude: still more than the crew's 5 kt
// over its speed within a capture's height above it (a tailwind or the turns
// made the planned deceleration late), VNAV levels at the restriction's
// altitude and slows there; slowed, or above that height, or already below it,
// it goes on to DESC.
TEST_F(VnavDescentSpeed, TooFastAboveTheRestrictionAltitudeLevelsThereToSlow) {
  PerfRecord& p = m_.perfAct;
  p.descentTransitionAltitude = 10000;
  p.descentTransitionSpeed = 240;
  const double toGo = kToSlow + 0.05;  // the end of the deceleration, about 10,010 ft
  struct Case {
    double altitude, cas;
    int32_t target;
  };
  for (const Case& c : {Case{10400.0, 262.0, 10000}, Case{9990.0, 262.0, 10000}, Case{10400.0, 244.0, 5000},
                        Case{11500.0, 262.0, 5000}, Case{9950.0, 262.0, 5000}}) {
    SCOPED_TRACE(testing::Message() << c.altitude << " ft, " << c.cas << " kt");
    m_.guidance.belowPathUncaptured = 0;
    StepBeforeDesc(toGo, c.altitude, c.cas);
    EXPECT_EQ(systems_.vnavTargetAltitude, c.target);
  }
}

// More than 500 ft below the path the speed is the path's at the aircraft's
// own altitude: 1,900 ft below the idle segment, inside the deceleration's
// altitudes, the constraint is commanded (the path position still said 300).
// While faster than that, the aircraft descends no steeper than the path's
// deceleration there (0.025 at 300 kt ground speed), which slows it by the
// altitude where the path has slowed; otherwise at 1,250 ft/min. 3,000 ft
// below, under SLOW's AT OR ABOVE 10,000 ft still ahead, the speed is the
// constraint's too, and the aircraft goes no lower: it climbs back to SLOW's
// altitude at the 1,000 ft/min of a climb to an assigned altitude.
TEST_F(VnavDescentSpeed, BelowThePathTheSpeedIsTakenAtTheAircraftsAltitude) {
  struct Case {
    double below;
    int32_t commanded, pitchSubmode, verticalSpeed;
  };
  const double toGo = kToSlow + kDeceleration + 5.0;  // on the idle segment, path at 12,520 ft
  const int32_t deceleration = static_cast<int32_t>(std::trunc(-0.025 * 300.0 * kFtPerNm / 60.0));
  for (const Case& c : {Case{600.0, 300, PITCH_SUBMODE_VNAV_SPD, -1250},
                        Case{1900.0, kConstraint, PITCH_SUBMODE_VNAV_SPD, deceleration},
                        Case{3000.0, kConstraint, PITCH_SUBMODE_VNAV_PTH, 1000}}) {
    SCOPED_TRACE(c.below);
    StepBeforeDesc(toGo, PathAltitudeAt(toGo) - c.below, 300.0);
    EXPECT_EQ(systems_.pitchSubmode, c.pitchSubmode);
    EXPECT_EQ(systems_.vnavVerticalSpeed, c.verticalSpeed);
    EXPECT_EQ(systems_.autothrottleSubmode, AT_SUBMODE_SPD);
    EXPECT_EQ(systems_.commandedSpeed, c.commanded);
  }
}

// A path that reckons SLOW passed before its top (built from a T/D just after
// it) flies the schedule's 300 kt past it. In the descent SLOW's 250 kt is
// still a limit where the aircraft passes it, as in the cruise: slowed for
// from where the level slow-down would begin, and held at the fix turned at
// until abeam. The band's lower edge no longer asks for thrust back up to the
// path's 300 kt (at 255 kt the autothrottle held 300 and SLOW was crossed at
// 268 kt by a generated flight).
TEST_F(VnavDescentSpeed, AFixThePathReckonsBeforeItsTopIsStillSlowedFor) {
  for (int i = 0; i < 4; ++i) path_.speed[i] = 300.0;  // no slowing planned
  struct Case {
    double toGo;        // nm before DESC
    bool passed;        // SLOW sequenced (turned at)
    bool routeChanged;  // then a direct-to: the passed leg is gone from guidance
    int32_t commanded;
  };
  // A direct-to in the turn at SLOW leaves SLOW ahead of the aircraft: its
  // speed holds until abeam all the same (a generated flight went direct to
  // the fix after next while turning at a 250 kt fix and crossed it at 265 kt).
  const Case cases[] = {
      {kToSlow + 18.0, false, false, 300},  // far before SLOW: the path's speed
      {kToSlow + 1.0, false, false, kConstraint},
      {kToSlow + 0.3, true, false, kConstraint},
      {kToSlow + 0.2, true, true, kConstraint},
      {kToSlow - 0.3, true, true, 300},  // past abeam
  };
  bool removed = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.toGo << " nm before DESC, SLOW passed " << c.passed << ", route changed "
                                    << c.routeChanged);
    if (c.passed && !removed) {
      m_.guidance.passedLeg = LegNamed("SLOW");
      RemoveLeg(Route(), 1);
      removed = true;
    }
    if (c.routeChanged) m_.guidance.passedLeg.legNumber = 0;
    m_.guidance.track = 0.0f;
    StepBeforeDesc(c.toGo, PathAltitudeAt(c.toGo), 255.0);
    EXPECT_EQ(systems_.commandedSpeed, c.commanded);
    if (c.commanded == kConstraint) { EXPECT_NE(systems_.autothrottleSubmode, AT_SUBMODE_SPD) << "no thrust to speed up"; }
  }
}

}  // namespace
