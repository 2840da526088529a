// VNAV descent tick by tick on the straight fixture path: the deviation from
// the path, the pitch and thrust sub-modes by deviation and speed band, DRAG
// REQUIRED and THRUST REQUIRED, the MCP speed override, the minimum speed of the
// flap setting and the path angles to the descent constraint.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "common/perf/ref_speeds.h"
#include "fmcore/guidance/segment_predictions.h"
#include "fmcore/state/scratchpad_messages.h"
#include "tests/fmcore_guidance/vertical_guidance_fixture.h"

namespace {

class VnavDescent : public VerticalGuidanceTest {
 protected:
  VnavDescent() {
    m_.fmcState.vnavPhase = VNAV_DESCENT;
    systems_.vnavPhaseCode = 2;
    autoflight_.selectedAltitude = 3000;
    DescentRoute();
    StraightPath();
    // The schedule the path was built on: 250 kt (the path flies no constraint).
    m_.perfAct.descentEcon = 0;
    m_.perfAct.descentCas = 250;
  }
  static constexpr double kToGo = 20.0;  // nm before DESC
  // Path band for a path flown at 250 kt: 240..265.
  static constexpr double kUpper = 265.0;
};

// On the path: PTH with the path's vertical speed, idle above the constraint.
TEST_F(VnavDescent, OnThePathFollowsItsGradient) {
  const double onPath = PathAltitude(kToGo);
  StepBeforeDesc(kToGo, onPath + 100.0);
  EXPECT_NEAR(systems_.verticalDeviation, 100, 1);
  EXPECT_EQ(systems_.vnavPhaseCode, VNAV_CODE_LEVEL_OR_PATH);
  EXPECT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_VNAV_PTH);
  EXPECT_EQ(systems_.vnavVerticalSpeed,
            static_cast<int32_t>(std::trunc(-(0.05 * 300.0 * 6080.0 / 60.0))) - 2 * systems_.verticalDeviation);
  EXPECT_EQ(systems_.autothrottleSubmode, AT_SUBMODE_IDLE);
  EXPECT_EQ(systems_.vnavTargetAltitude, 5000);
  EXPECT_EQ(systems_.vnavTargetSpeed, 250);
  EXPECT_EQ(systems_.commandedSpeed, 250);
  // Levers at idle: the autothrottle holds them there.
  systems_.throttleReference[0] = systems_.throttleReference[1] = 0.0f;
  airData_.idleLeverPosition = 100.0;
  StepBeforeDesc(kToGo, onPath + 100.0);
  EXPECT_EQ(systems_.autothrottleSubmode, AT_SUBMODE_THR_HLD);
}

// On the path above the altitude VNAV levels at next the thrust is idle,
// whatever constraint altitude was published last: the descent's target may
// be a fix passed above the aircraft (an AT 7000 behind it on the way down
// to an AT OR BELOW 3000). Read as a level, it gave the path SPD thrust on a
// stretch steeper than idle, the speed reached its ceiling every other tick
// and the aircraft crossed the AT OR BELOW 134 ft high.
TEST_F(VnavDescent, OnThePathBelowATargetPassedTheThrustIsIdle) {
  struct Case {
    int32_t constraintAltitude;  // published before the tick
  };
  for (const Case& c : {Case{5000}, Case{14000}, Case{20000}}) {
    SCOPED_TRACE(c.constraintAltitude);
    const double onPath = PathAltitude(kToGo);
    ASSERT_LT(onPath, 14000.0);
    systems_.constraintAltitude = c.constraintAltitude;
    StepBeforeDesc(kToGo, onPath);
    ASSERT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_VNAV_PTH);
    EXPECT_EQ(systems_.autothrottleSubmode, AT_SUBMODE_IDLE);
  }
}

// The path moves under the aircraft as fast as the distance to go shrinks.
// Turning after a hold exit or a fly-over fix, the track points away from
// leg 1's fix and the straight distance to it shrinks by the part of the
// ground speed toward it only: the vertical speed follows that, and never
// climbs for the path (the deviation term aside) when flown away from the fix.
TEST_F(VnavDescent, OnThePathTheVerticalSpeedFollowsTheClosureOnTheFix) {
  struct Case {
    double trackDeg;  // true; DESC lies due north
    double closureKt;
  };
  for (const Case& c : {Case{0.0, 300.0}, Case{0.5, 300.0}, Case{60.0, 150.0}, Case{-90.0, 0.0},
                        Case{150.0, 0.0}}) {
    SCOPED_TRACE(c.trackDeg);
    m_.guidance.track = c.trackDeg;
    const double onPath = PathAltitude(kToGo);
    StepBeforeDesc(kToGo, onPath + 100.0);
    ASSERT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_VNAV_PTH);
    EXPECT_NEAR(systems_.vnavVerticalSpeed,
                -(0.05 * c.closureKt * 6080.0 / 60.0) - 2 * systems_.verticalDeviation, 1.0);
  }
}

// The deviation and sub-modes along the path and above the first point.
TEST_F(VnavDescent, DeviationFromThePath) {
  struct Case {
    double toGo, offset;
    int32_t pitch, verticalSpeed;
  };
  // More than 500 ft below: VNAV SPD down at 1250 ft/min with SPD thrust (the
  // speed in the band, 230-240 kt under the fixture's restriction).
  for (const Case& c : {Case{20.0, 0.0, 2, 0}, Case{10.0, -50.0, 2, 0}, Case{5.0, -600.0, 1, -1250}}) {
    SCOPED_TRACE(c.toGo);
    StepBeforeDesc(c.toGo, PathAltitude(c.toGo) + c.offset, 235.0);
    EXPECT_NEAR(systems_.verticalDeviation, c.offset, 1.0);
    EXPECT_EQ(systems_.pitchSubmode, c.pitch);
    if (c.pitch == 1) {
      EXPECT_EQ(systems_.vnavVerticalSpeed, c.verticalSpeed);
      EXPECT_EQ(systems_.autothrottleSubmode, AT_SUBMODE_SPD);
    }
  }
  // Before the first point the path goes on up at the 0.05 slope.
  StepBeforeDesc(PathLength() + 5.0, 16000.0);
  EXPECT_NEAR(systems_.verticalDeviation, 16000 - (15000 + 5.0 * 6080 * 0.05), 1.0);
}

// 600 ft above the path: VNAV SPD at the available vertical speed less 50
// ft/min per knot below the upper speed; DRAG REQUIRED on the tenth tick with
// VNAV engaged, never without it.
TEST_F(VnavDescent, AboveThePathAsksForDragAfterTenTicks) {
  for (int32_t pitchMode : {4, 0}) {
    SCOPED_TRACE(pitchMode);
    autoflight_.pitchMode = pitchMode;
    m_.guidance.speedBandTicks = 0;
    ClearScratchpad();
    const double altitude = PathAltitude(kToGo) + 600.0;
    for (int tick = 1; tick <= 10; ++tick) {
      StepBeforeDesc(kToGo, altitude, 255.0);
      EXPECT_NEAR(systems_.verticalDeviation, 600, 1);
      EXPECT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_VNAV_SPD);
      EXPECT_EQ(systems_.autothrottleSubmode, AT_SUBMODE_IDLE);
      const double available = AvailableVerticalSpeed(kUpper, &systems_);
      EXPECT_LT(available, 0.0);
      EXPECT_EQ(systems_.vnavVerticalSpeed, static_cast<int32_t>(std::trunc(available - (kUpper - 255.0) * 50.0)));
      if (tick < 10) { EXPECT_EQ(Scratchpad(), "") << tick; }
    }
    EXPECT_EQ(Scratchpad(), pitchMode == 4 ? "DRAG REQUIRED" : "");
    ClearScratchpad();
    StepBeforeDesc(kToGo, altitude, 255.0);
    EXPECT_EQ(Scratchpad(), "") << "once per occasion";
  }
}

// An occasion for drag ends below the path: an aircraft that was high and
// fast, went below the path (a hold left low, DES NOW) and is high again is told
// again, so the crew can answer with the speedbrake. Fast all along (never
// back in the band), the counter had run on and the message never came back.
TEST_F(VnavDescent, DragRequiredAgainAfterBelowThePath) {
  autoflight_.pitchMode = 4;
  const double high = PathAltitude(kToGo) + 600.0;
  for (int tick = 1; tick <= 12; ++tick) StepBeforeDesc(kToGo, high, 270.0);
  EXPECT_EQ(Scratchpad(), "DRAG REQUIRED");
  ClearScratchpad();
  StepBeforeDesc(kToGo, PathAltitude(kToGo) - 600.0, 270.0);
  for (int tick = 1; tick <= 10; ++tick) StepBeforeDesc(kToGo, high, 270.0);
  EXPECT_EQ(Scratchpad(), "DRAG REQUIRED");
}

// Held back by the speed on the path, the aircraft drifts above it: told once
// at the start of the overspeed, the crew is not told again while the
// deviation grows (DRAG REQUIRED came again each 150 ft higher, and shown
// again and again it is a nuisance), nor when the speed comes back into the
// band with the aircraft still held above the path. The occasion ends back on
// the path in the band; fast again, the crew is told again. A crew that
// answered with the speedbrake and stowed it again while the aircraft still
// needs drag has taken the drag away: 150 ft higher (half the 300 ft crews
// fly a VNAV path within) it is told again.
TEST_F(VnavDescent, DragRequiredOncePerOccasionWhileDriftingAbove) {
  autoflight_.pitchMode = 4;
  const double onPath = PathAltitude(kToGo);
  struct Case {
    double above, cas;
    double speedbrake;  // handle, of 16384
    int ticks;
    const char* message;  // shown over the ticks
  };
  const Case cases[] = {
      {0.0, 270.0, 0.0, 10, "DRAG REQUIRED"},
      {100.0, 270.0, 0.0, 1, ""},   {160.0, 270.0, 0.0, 1, ""}, {320.0, 270.0, 0.0, 1, ""},
      {200.0, 262.0, 0.0, 1, ""},   // back in the band, still held above the path
      {250.0, 270.0, 0.0, 10, ""},  // fast again: the same occasion
      {0.0, 262.0, 0.0, 1, ""},     // back on the path in the band: the occasion ends
      {0.0, 270.0, 0.0, 10, "DRAG REQUIRED"},
      {0.0, 270.0, 8192.0, 1, ""},  // the speedbrake out: drag added
      {100.0, 270.0, 0.0, 1, ""},   // stowed, not yet 150 ft higher
      {160.0, 270.0, 0.0, 1, "DRAG REQUIRED"},
      {320.0, 270.0, 0.0, 1, ""},   // not stowed again since: told once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.above << " ft above at " << c.cas << " kt, speedbrake " << c.speedbrake);
    airData_.spoilerPosition = c.speedbrake;
    for (int tick = 0; tick < c.ticks; ++tick) StepBeforeDesc(kToGo, onPath + c.above, c.cas);
    EXPECT_EQ(Scratchpad(), c.message);
    ClearScratchpad();
  }
}

// The crew cleared RESET MCP ALT and left the MCP at FL150: past the T/D the
// aircraft stayed level, DRAG REQUIRED came back each time the path had gone
// another 150 ft down (37 times in 5 minutes) and RESET MCP ALT never came
// again. While the MCP altitude holds the descent up, the crew is told to
// reset it, once, and never to add drag; set down, the descent goes on and an
// aircraft left high and fast is told to add drag; held up again, told again.
TEST_F(VnavDescent, HeldUpByTheMcpAltitudeTheMessageSaysSo) {
  autoflight_.pitchMode = 4;
  struct Case {
    int32_t mcp;
    double altitude, sink;  // ft, ft a tick
    int ticks;
    int resetMcpAlt, dragRequired;  // times each is posted over the ticks
  };
  // The path falls 20 ft a tick under the aircraft (300 kt on the 0.05 slope):
  // 120 ticks take it 2400 ft further down, 16 of the old 150-ft steps.
  const Case cases[] = {
      {15000, 15000.0, 0.0, 120, 1, 0},  // level at the MCP altitude
      {15000, 15600.0, 0.0, 20, 0, 0},   // the same occasion, capturing it from above
      {3000, 15000.0, 20.0, 40, 0, 1},   // set down, coming down as the path does: drag helps, told once
      {14000, 14500.0, 0.0, 30, 1, 0},   // held up again short of the path: a new occasion
  };
  double toGo = kToGo;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "MCP " << c.mcp << ", " << c.altitude << " ft");
    autoflight_.selectedAltitude = c.mcp;
    int resetMcpAlt = 0, dragRequired = 0;
    for (int tick = 0; tick < c.ticks; ++tick, toGo -= 300.0 / 3600.0 * 0.5) {
      StepBeforeDesc(toGo, c.altitude - c.sink * tick, 262.0);
      ASSERT_GT(systems_.verticalDeviation, 500);
      if (Scratchpad() == "RESET MCP ALT") ++resetMcpAlt;
      if (Scratchpad() == "DRAG REQUIRED") ++dragRequired;
      ClearScratchpad();
    }
    EXPECT_EQ(resetMcpAlt, c.resetMcpAlt);
    EXPECT_EQ(dragRequired, c.dragRequired);
  }
}

// Fault: the descent began as UNABLE CRZ ALT was showing (a route change in
// the climb) with the MCP altitude still set for the climb; RESET MCP ALT,
// posted under it, was dropped and never came again, and the aircraft stayed
// held up to the runway. A reminder the crew has not seen is posted again as
// soon as the scratchpad is free, then not again while the occasion lasts.
TEST_F(VnavDescent, ResetMcpAltPostedUnderAnotherMessageShowsOnceThatOneIsCleared) {
  autoflight_.pitchMode = 4;
  autoflight_.selectedAltitude = 15000;
  double toGo = kToGo;
  auto tick = [&] {
    StepBeforeDesc(toGo, 15000.0, 262.0);  // level at the MCP altitude, the path going on down
    toGo -= 300.0 / 3600.0 * 0.5;
    ASSERT_GT(systems_.verticalDeviation, 500);
  };
  PostScratchpadMessage(m_, MSG_UNABLE_CRZ_ALT);
  for (int i = 0; i < 10; ++i) tick();
  EXPECT_EQ(Scratchpad(), "UNABLE CRZ ALT");
  ClearScratchpad();  // the crew clears it
  tick();
  EXPECT_EQ(Scratchpad(), "RESET MCP ALT");
  ClearScratchpad();
  for (int i = 0; i < 20; ++i) {
    tick();
    EXPECT_EQ(Scratchpad(), "") << i;
  }
}

// Far above the path and much faster than the band (the MCP altitude held
// the aircraft up while the path went on down and slowed), slowing on pitch
// levels off at most: 55 kt over the band asked for +1,500 ft/min, and the
// aircraft climbed away from the descent.
TEST_F(VnavDescent, AboveThePathSlowingNeverClimbs) {
  const double altitude = PathAltitude(kToGo) + 3000.0;
  for (int tick = 1; tick <= 12; ++tick) {
    StepBeforeDesc(kToGo, altitude, kUpper + 55.0);
    EXPECT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_VNAV_SPD);
    EXPECT_LE(systems_.vnavVerticalSpeed, 0) << tick;
  }
  // On the path the overspeed's pitch-up stops at level flight too.
  for (int tick = 1; tick <= 12; ++tick) {
    StepBeforeDesc(kToGo, PathAltitude(kToGo), kUpper + 55.0);
    EXPECT_LE(systems_.vnavVerticalSpeed, 0) << tick;
  }
}

// On the path but faster than the band: ten ticks later VNAV SPD with at
// least the available vertical speed, and DRAG REQUIRED.
TEST_F(VnavDescent, OverspeedOnThePath) {
  const double altitude = PathAltitude(kToGo);
  for (int tick = 1; tick <= 9; ++tick) StepBeforeDesc(kToGo, altitude, 270.0);
  EXPECT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_VNAV_PTH);
  EXPECT_EQ(Scratchpad(), "");
  StepBeforeDesc(kToGo, altitude, 270.0);
  EXPECT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_VNAV_SPD);
  EXPECT_GE(systems_.vnavVerticalSpeed, static_cast<int32_t>(std::trunc(AvailableVerticalSpeed(kUpper, &systems_))));
  EXPECT_EQ(Scratchpad(), "DRAG REQUIRED");
}

// Slower than the band with the autothrottle off: THRUST REQUIRED once, again
// only after the band has been regained; with the autothrottle on, never.
TEST_F(VnavDescent, ThrustRequiredBelowTheBand) {
  const double altitude = PathAltitude(kToGo);
  struct Case {
    int32_t autothrottleMode;
    const char* message;
  };
  for (const Case& c : {Case{0, "THRUST REQUIRED"}, Case{9, "THRUST REQUIRED"}, Case{6, ""}}) {
    SCOPED_TRACE(c.autothrottleMode);
    autoflight_.autothrottleMode = c.autothrottleMode;
    m_.guidance.thrustRequiredShown = 0;
    ClearScratchpad();
    StepBeforeDesc(kToGo, altitude, 230.0);
    EXPECT_EQ(Scratchpad(), c.message);
    EXPECT_EQ(systems_.autothrottleSubmode, AT_SUBMODE_SPD);
    EXPECT_EQ(systems_.vnavTargetSpeed, 240) << "the lower edge of the band";
    ClearScratchpad();
    StepBeforeDesc(kToGo, altitude, 230.0);
    EXPECT_EQ(Scratchpad(), "");
    StepBeforeDesc(kToGo, altitude, 250.0);
    StepBeforeDesc(kToGo, altitude, 230.0);
    EXPECT_EQ(Scratchpad(), c.message) << "again after the band was regained";
  }
}

// The MCP speed override flies the MCP speed on VNAV SPD, outside the approach
// area; inside it the path is kept with SPD thrust and phase code 4.
TEST_F(VnavDescent, McpSpeedOverride) {
  autoflight_.mcpSpeedOverride = 1;
  autoflight_.selectedSpeed = 230;
  StepBeforeDesc(kToGo, PathAltitude(kToGo));
  EXPECT_EQ(systems_.vnavPhaseCode, VNAV_CODE_CLIMB);
  EXPECT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_VNAV_SPD);
  EXPECT_EQ(systems_.vnavVerticalSpeed, 0);
  EXPECT_EQ(systems_.commandedSpeed, 230);
  EXPECT_EQ(systems_.vnavTargetSpeed, 230);

  systems_.vnavPhaseCode = 2;
  m_.perfAct.destinationDistance = 20.0f;
  StepBeforeDesc(kToGo, PathAltitude(kToGo));
  EXPECT_EQ(systems_.vnavPhaseCode, VNAV_CODE_APPROACH_PATH);
  EXPECT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_VNAV_PTH);
  EXPECT_EQ(systems_.autothrottleSubmode, AT_SUBMODE_SPD);
  EXPECT_EQ(systems_.commandedSpeed, 230);
}

// The target never falls below the flaps-30 reference speed plus a margin for
// the flap handle: 60 clean, 40 up to 1648, 20 up to 3958; nothing on the ground.
TEST_F(VnavDescent, MinimumSpeedOfTheFlapSetting) {
  StraightPath(130.0);
  const int32_t vref30 = LookupRefSpeeds(30, 300000).vref30;
  ASSERT_GT(vref30, 100);
  struct Case {
    double flaps, onGround;
    int32_t minimum;
  };
  for (const Case& c : {Case{0, 0, vref30 + 60}, Case{1000, 0, vref30 + 40}, Case{1648, 0, vref30 + 40},
                        Case{3000, 0, vref30 + 20}, Case{5000, 0, 130}, Case{1000, 1, 130}}) {
    SCOPED_TRACE(c.flaps);
    m_.guidance.flapHandle = c.flaps;
    m_.guidance.simOnGround = c.onGround;
    StepBeforeDesc(kToGo, PathAltitude(kToGo), 135.0);
    EXPECT_EQ(systems_.vnavTargetSpeed, c.minimum);
    EXPECT_GE(systems_.vnavTargetSpeed, 130);
  }
}

// A path slower than the flap setting allows (a 180 kt constraint, clean at
// 300,000 lb): the aircraft flies the minimum speed, and VNAV keeps the path at
// it rather than pitch up to slow below it while the autothrottle holds it,
// which levelled the aircraft off the descent.
TEST_F(VnavDescent, APathBelowTheMinimumSpeedIsFlownAtTheMinimum) {
  StraightPath(180.0);
  const int32_t minimum = LookupRefSpeeds(30, 300000).vref30 + 60;
  ASSERT_GT(minimum, 185);
  for (int tick = 1; tick <= 12; ++tick) {
    StepBeforeDesc(kToGo, PathAltitude(kToGo), minimum + 2.0);
    EXPECT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_VNAV_PTH) << tick;
    EXPECT_EQ(systems_.commandedSpeed, minimum) << tick;
  }
  EXPECT_EQ(Scratchpad(), "");
  // Faster than the crew's 5 kt above it, VNAV slows on pitch and asks for drag.
  for (int tick = 1; tick <= 10; ++tick) StepBeforeDesc(kToGo, PathAltitude(kToGo), minimum + 8.0);
  EXPECT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_VNAV_SPD);
  EXPECT_EQ(Scratchpad(), "DRAG REQUIRED");
}

// Far below the path (DES NOW, or a descent before a hold), VNAV levels at the
// next AT or AT OR ABOVE constraint. A fly-by fix is sequenced where its turn
// begins: its AT 8000 still holds until abeam, and only then the target is
// DESC's 5000 ft.
TEST_F(VnavDescent, BelowThePathAFixBeingTurnedAtHoldsUntilAbeam) {
  RouteLeg turn{};
  std::strcpy(turn.name, "TURN");
  turn.legNumber = 1;
  ProjectGreatCircle(kBaseLat, kBaseLon, 30.0, 0.0, turn.lat, turn.lon);
  ConstrainAltitude(turn, ALT_AT, 8000);
  m_.guidance.passedLeg = turn;
  m_.guidance.passedLegConstraintAltitude = 8000;
  m_.guidance.track = 0.0;
  struct Case {
    double along;  // nm north of the base point; TURN at 30
    int32_t target;
  };
  for (const Case& c : {Case{29.0, 8000}, Case{29.9, 8000}, Case{30.2, 5000}}) {
    SCOPED_TRACE(c.along);
    Step(c.along, 8400.0, 250.0);
    ASSERT_LT(systems_.verticalDeviation, -500);
    EXPECT_EQ(systems_.vnavTargetAltitude, c.target);
  }
}

// Path angles toward the descent constraint for the VNAV DES page.
TEST_F(VnavDescent, PathAnglesToTheConstraint) {
  m_.guidance.verticalSpeed = -1500.0;
  StepBeforeDesc(kToGo, 10000.0);
  const double h = 10000.0 - 5000.0 - 50.0;
  const double gsFtPerMin = 300.0 * 6080.0 / 60.0;
  EXPECT_NEAR(systems_.currentPathAngle, -std::atan(-1500.0 / gsFtPerMin), 1e-6);
  EXPECT_NEAR(systems_.requiredPathAngle, std::atan(h / (kToGo * 6080.0)), 1e-4);
  EXPECT_NEAR(systems_.requiredVerticalSpeed, std::tan(systems_.requiredPathAngle) * gsFtPerMin, 1.0);
  // Within 60 ft of the constraint no present angle is shown.
  StepBeforeDesc(1.0, 5050.0);
  EXPECT_EQ(systems_.currentPathAngle, -9999.0f);
}

// The DES delete request clears the constraints above the MCP altitude but the
// end of descent, and asks for a reset prediction run.
TEST_F(VnavDescent, DeleteRequestClearsConstraintsAboveTheMcpAltitude) {
  ResetRoute();
  RouteBuilder b(Route(), kBaseLat, kBaseLon, 0.0);
  ConstrainAltitude(b.Leg("HIGH", 30, LEG_STAR), ALT_AT, 9000);
  ConstrainAltitude(b.Leg("DESC", 20, LEG_STAR), ALT_AT, 5000);
  ConstrainAltitude(b.Leg("LOW", 20, LEG_STAR), ALT_AT, 2000);
  b.Finish();
  autoflight_.selectedAltitude = 4000;
  m_.perfAct.descentConstraintAction = 1;
  Step(0.0, 12000.0);
  EXPECT_EQ(m_.perfAct.descentConstraintAction, 0);
  EXPECT_EQ(systems_.vnavRecalcRequest, 1);
  EXPECT_TRUE(AltitudeIsPredicted(LegNamed("HIGH").constraintFlags));
  EXPECT_EQ(LegNamed("HIGH").altitude, 0);
  EXPECT_FALSE(AltitudeIsPredicted(LegNamed("DESC").constraintFlags)) << "the end of descent stays";
  EXPECT_FALSE(AltitudeIsPredicted(LegNamed("LOW").constraintFlags));
}

}  // namespace
