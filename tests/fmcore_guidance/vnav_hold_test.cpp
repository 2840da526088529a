// VNAV around a hold: in the descent the hold is flown level at its altitude
// (at the end of descent the higher of the MCP altitude and the hold's
// constraint, or where it was entered; before it where the path crosses the
// fix, within the constraint), never chasing a path that moves back with each
// lap, and the path is read on from the fix when the hold is left; in every phase
// the aircraft slows to the holding speed the HOLD page shows before the fix
// and holds it in the pattern, unless the MCP speed overrides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "common/perf/ref_speeds.h"

#include "tests/fmcore_guidance/vertical_guidance_fixture.h"

namespace {

// Holding patterns below 14000 ft are protected for 230 kt at most.
constexpr int32_t kHoldingSpeedLimitBelow14000 = 230;

// A fix just past a hold's fix with an AT OR BELOW: `nm` past it (0: none).
struct NearFix {
  double nm = 0.0;
  int32_t below = 0;
};

class VnavHold : public VerticalGuidanceTest {
 protected:
  VnavHold() {
    Descending(2000);
    StraightPath(280.0);
  }

  // A one-minute pattern on the route's course.
  static RouteLeg& AsHold(RouteLeg& leg) {
    leg.isHold = 1;
    leg.holdInboundCourse = 0;
    leg.holdLegTime = 1.0f;
    return leg;
  }

  // HOLD at DESC's fix, 50 nm north, as the HOLD AT page puts it behind the
  // fix; the hold is leg 1 when `flown`, else the fix is leg 1.
  RouteLeg& HoldAtDesc(bool flown) {
    RouteBuilder b(Route(), kBaseLat, kBaseLon, 0.0);
    if (!flown) b.Leg("DESC", kDescAt, LEG_STAR);
    RouteLeg& hold = AsHold(b.Leg("DESC", flown ? kDescAt : 0.0, LEG_STAR));
    ConstrainAltitude(b.Leg("LAST", 20, LEG_STAR), ALT_AT, 3000);
    b.Finish();
    return hold;
  }

  // HOLD at MID, kMidToDesc before DESC (the end of descent at the path's
  // foot): the hold is leg 1 when `holding`; left, DESC is. With a `near`
  // fix, NEAR lies that far past MID with its AT OR BELOW.
  static constexpr double kMidAt = 30.0;
  static constexpr double kMidToDesc = kDescAt - kMidAt;
  RouteLeg* HoldAtMid(bool holding, NearFix near = {}) {
    RouteBuilder b(Route(), kBaseLat, kBaseLon, 0.0);
    RouteLeg* hold = holding ? &AsHold(b.Leg("MID", kMidAt, LEG_STAR)) : nullptr;
    if (near.nm > 0.0) ConstrainAltitude(b.Leg("NEAR", holding ? near.nm : kMidAt + near.nm, LEG_STAR), ALT_BELOW, near.below);
    const double toDesc = holding ? kMidToDesc - near.nm : (near.nm > 0.0 ? kMidToDesc - near.nm : kDescAt);
    ConstrainAltitude(b.Leg("DESC", toDesc, LEG_STAR), ALT_AT, 5000);
    ConstrainAltitude(b.Leg("LAST", 20, LEG_STAR), ALT_AT, 3000);
    b.Finish();
    return hold;
  }
  // Flown at `altitude` from 10 nm before MID, where the hold (constrained by
  // `kind` and `constraint`, 0 = none) becomes leg 1 a little before the fix,
  // as LNAV sequences it; then on the outbound leg, 3 nm beyond the fix.
  void HoldAtMidFrom(double altitude, int16_t kind, int32_t constraint, NearFix near = {}) {
    constexpr double kSequencedBeforeFixNm = 0.3;
    ResetRoute();
    HoldAtMid(false, near);
    Step(kMidAt - 10.0, altitude, 220.0);
    Step(kMidAt - kSequencedBeforeFixNm, altitude, 220.0);
    ResetRoute();
    RouteLeg* hold = HoldAtMid(true, near);
    if (constraint != 0) ConstrainAltitude(*hold, kind, constraint);
    m_.guidance.holdEntryAltitude = static_cast<float>(altitude);
    Step(kMidAt - kSequencedBeforeFixNm, altitude, 220.0);
    Step(kMidAt + 3.0, altitude, 220.0);
  }
};

// The guidance runs every 500 ms.
constexpr int kTicksPerMinute = 120;
constexpr int kTicksPerSecond = kTicksPerMinute / 60;

// Fault: in a hold VNAV went on descending by the path (whose position moves
// back each lap) or down to the next constraints; the hold is flown level at
// its altitude and the deviation is read from it.
TEST_F(VnavHold, DescentHoldIsFlownLevelAtItsAltitude) {
  struct Case {
    const char* what;
    int16_t kind;        // the hold's constraint, copied from its fix
    int32_t constraint;  // 0 = none
    int32_t mcp;
    float entered;
    double altitude;
    int32_t holdAltitude;
  };
  const Case cases[] = {
      {"AT 6000: down to it", ALT_AT, 6000, 2000, 9000.0f, 6200.0, 6000},
      {"AT OR ABOVE 6000, MCP 7000", ALT_ABOVE, 6000, 7000, 9000.0f, 7000.0, 7000},
      {"no constraint: where it was entered", ALT_AT, 0, 2000, 11000.0f, 11000.0, 11000},
      {"AT OR BELOW 11000 entered at 10500", ALT_BELOW, 11000, 2000, 10500.0f, 10500.0, 10500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetRoute();
    RouteLeg& hold = HoldAtDesc(true);
    if (c.constraint != 0) ConstrainAltitude(hold, c.kind, c.constraint);
    autoflight_.selectedAltitude = c.mcp;
    m_.guidance.holdEntryAltitude = c.entered;
    Step(kDescAt + 3.0, c.altitude, 220.0);  // 3 nm beyond the fix on the outbound leg
    EXPECT_EQ(systems_.vnavTargetAltitude, c.holdAltitude);
    const int32_t deviation = static_cast<int32_t>(c.altitude) - c.holdAltitude;
    EXPECT_EQ(systems_.verticalDeviation, deviation);
    EXPECT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_VNAV_PTH);
    EXPECT_EQ(systems_.vnavVerticalSpeed, -2 * deviation);  // no path gradient: level at the hold altitude
  }
}

// Fault: a hold at an AT OR ABOVE under the descent path went down to it in
// the pattern, and left the aircraft thousands of feet under the path it then
// had to fly; one made above the path stayed there. A hold before the end of
// descent keeps to the path's altitude at its fix, within its constraint (an
// AT OR ABOVE is a floor, an AT OR BELOW a ceiling), never climbing to it and
// never under the MCP altitude.
TEST_F(VnavHold, HoldBeforeTheEndOfDescentKeepsToThePathAtItsFix) {
  const int32_t pathAtFix = static_cast<int32_t>(PathAltitude(kMidToDesc));
  struct Case {
    const char* what;
    int16_t kind;
    int32_t constraint;  // 0 = none
    int32_t mcp;
    float entered;
    int32_t holdAltitude;
  };
  const Case cases[] = {
      {"AT OR ABOVE under the path, entered above it", ALT_ABOVE, 7000, 2000, 11300.0f, pathAtFix},
      {"AT OR ABOVE under the path, entered under it", ALT_ABOVE, 7000, 2000, 10500.0f, 10500},
      {"AT OR ABOVE over the path", ALT_ABOVE, 12000, 2000, 12500.0f, 12000},
      {"no constraint, entered above the path", ALT_AT, 0, 2000, 11300.0f, pathAtFix},
      {"AT OR BELOW under the path", ALT_BELOW, 9000, 2000, 11300.0f, 9000},
      {"MCP over the path", ALT_AT, 0, 11200, 11300.0f, 11200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    autoflight_.selectedAltitude = c.mcp;
    HoldAtMidFrom(c.entered, c.kind, c.constraint);
    EXPECT_EQ(systems_.vnavTargetAltitude, c.holdAltitude);
    EXPECT_EQ(systems_.verticalDeviation, static_cast<int32_t>(c.entered) - c.holdAltitude);
  }
}

// Fault: a hold made at the present position half a mile before TUMWA 10000B
// stayed at the 10,179 ft it was entered at on the path: its first turn
// passed 0.15 nm from TUMWA, 179 ft above the constraint. A pattern's turn
// reaches its diameter from the fix (2.1 times the radius at its 25-degree
// bank): a fix ahead within that reach is passed in the pattern, and its
// ceiling (AT, AT OR BELOW, a window's top) holds the hold's altitude, never
// below the MCP altitude. A fix beyond it is met by the path from the hold's
// fix, which the hold keeps to. At 250 kt true in still air the reach is
// 4.1 nm. Above such a ceiling the hold is come down to no slower than the
// path came down at the fix (its 0.05 at 300 kt over the ground: 1520 ft/min),
// not at the 2 ft/min per foot VNAV levels by: the pattern may pass the fix
// within seconds.
TEST_F(VnavHold, FixPassedInThePatternHoldsItsCeilingInTheHold) {
  const int32_t pathAtFix = static_cast<int32_t>(PathAltitude(kMidToDesc));
  m_.guidance.trueAirspeed = 250.0f;
  m_.guidance.windSpeed = 0.0f;
  struct Case {
    const char* what;
    double nearNm;
    int32_t mcp;
    int32_t holdAltitude;
    bool underCeiling;  // come down to as the path came down
  };
  constexpr int32_t kPathAtFixFpm = -1520;
  const Case cases[] = {
      {"AT OR BELOW a mile past the fix", 1.0, 2000, 10500, true},
      {"AT OR BELOW 3.5 nm past the fix", 3.5, 2000, 10500, true},
      {"AT OR BELOW beyond the pattern: the path's", 8.0, 2000, pathAtFix, false},
      {"the MCP above the ceiling", 1.0, 10800, 10800, true},
  };
  ASSERT_GT(pathAtFix, 10800) << "the path at the fix must stand above the ceiling";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    autoflight_.selectedAltitude = c.mcp;
    HoldAtMidFrom(pathAtFix, ALT_AT, 0, {c.nearNm, 10500});
    EXPECT_EQ(systems_.vnavTargetAltitude, c.holdAltitude);
    EXPECT_EQ(systems_.verticalDeviation, pathAtFix - c.holdAltitude);
    if (c.underCeiling) EXPECT_LE(systems_.vnavVerticalSpeed, kPathAtFixFpm);
    else EXPECT_EQ(systems_.vnavVerticalSpeed, 0) << "level at the path's altitude at the fix";
  }
}

// Fault: leaving a hold, the distance to go jumped (the pattern lets the
// aircraft go within a mile of the fix, and the turn back onto the route adds
// to it), so the path stood hundreds of feet off an aircraft at the hold's
// altitude, on the path at the fix. The path is read on from the fix, and the
// difference given back at 300 ft/min: at VNAV's 2 ft/min per foot of
// deviation that keeps the aircraft within 150 ft, half the 300 ft crews fly a
// VNAV path within. A hold left far from its fix (for another route) reads the
// path afresh.
TEST_F(VnavHold, PathGoesOnFromTheHoldFixWhenLeft) {
  const double level = PathAltitude(kMidToDesc);  // flown in the hold: no constraint, entered on the path
  constexpr double kEaseFtPerTick = 300.0 / kTicksPerMinute;
  struct Case {
    const char* what;
    double leftAt;  // nm along the route where leg 1 is DESC again
    bool fromFix;
    double pathMovesFpm;  // beside its slope, while the difference is given back
  };
  const Case cases[] = {
      {"a mile past the fix", kMidAt + 1.0, true, -300.0},
      {"short of the fix, the turn back still to fly", kMidAt - 1.5, true, 300.0},
      {"ten miles on: another route", kMidAt + 10.0, false, 0.0},
  };
  const double slopeFpm = -kPathSlope * 300.0 * kFtPerNm / 60.0;  // Step flies 300 kt over the ground
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HoldAtMidFrom(level, ALT_AT, 0);
    ASSERT_EQ(systems_.vnavTargetAltitude, static_cast<int32_t>(level));
    ResetRoute();
    HoldAtMid(false);
    const int32_t routePathDeviation =
        static_cast<int32_t>(level) - static_cast<int32_t>(PathAltitude(kDescAt - c.leftAt));
    Step(c.leftAt, level, 220.0);
    if (!c.fromFix) {
      EXPECT_EQ(systems_.verticalDeviation, routePathDeviation);
      continue;
    }
    EXPECT_LE(std::abs(systems_.verticalDeviation), 1);
    // VNAV flies the path as it moves: the giving back is in the vertical speed.
    EXPECT_EQ(systems_.vnavVerticalSpeed,
              static_cast<int32_t>(slopeFpm + c.pathMovesFpm) - 2 * systems_.verticalDeviation);
    // Held where it left (the worst case: the aircraft does not follow), the
    // path moves back to the route's at the easing rate and no faster.
    int32_t previous = systems_.verticalDeviation;
    int ticks = 0;
    for (; ticks < 4 * kTicksPerMinute && systems_.verticalDeviation != routePathDeviation; ++ticks) {
      Step(c.leftAt, level, 220.0);
      EXPECT_LE(std::abs(systems_.verticalDeviation - previous), kEaseFtPerTick + 1.0);
      previous = systems_.verticalDeviation;
    }
    EXPECT_EQ(systems_.verticalDeviation, routePathDeviation);
    EXPECT_GE(ticks, std::abs(routePathDeviation) / kEaseFtPerTick - 2.0);
  }
}

// Fault: a hold left heading away from the route (the pattern let the aircraft
// pass the fix outbound) turned back to the next fix, the distance to go
// growing for a minute, and VNAV climbed after a path that moved back up with
// it: 800 ft/min, past the cruise level, 397 ft under the path. Flown away
// from the fix the path waits, nothing carried is given back, and VNAV holds
// its altitude; turned toward the fix again, the path comes down at its own
// slope and gives the difference back at the easing rate, never faster.
TEST_F(VnavHold, PathWaitsWhileTheAircraftTurnsBackAfterTheHold) {
  const double level = PathAltitude(kMidToDesc);  // flown in the hold: no constraint, entered on the path
  constexpr double kEaseFtPerTick = 300.0 / kTicksPerMinute;
  constexpr double kNmPerTick = 300.0 / 60.0 / kTicksPerMinute;  // 300 kt over the ground
  struct Case {
    const char* what;
    double leftAt;     // nm along the route where the hold is left
    double awayNm;     // flown south, away from DESC, before turning back
  };
  const Case cases[] = {
      {"left on the fix, two miles away", kMidAt, 2.0},
      {"left a mile past the fix, four miles away", kMidAt + 1.0, 4.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_.guidance.carriedPathOffset = 0.0f;  // a flight of its own: nothing left from the case before
    m_.guidance.track = 0.0;
    HoldAtMidFrom(level, ALT_AT, 0);
    ResetRoute();
    HoldAtMid(false);
    m_.guidance.track = 180.0;
    double along = c.leftAt;
    Step(along, level, 220.0);
    const int32_t left = systems_.verticalDeviation;
    EXPECT_LE(std::abs(left), 1);
    while (along > c.leftAt - c.awayNm) {
      along -= kNmPerTick;
      Step(along, level, 220.0);
      EXPECT_LE(std::abs(systems_.verticalDeviation - left), 1) << along;
      EXPECT_LE(systems_.vnavVerticalSpeed, 2) << along;
    }
    // Back toward DESC at the hold's altitude: the path closes in from above
    // no faster than its slope and the easing allow.
    m_.guidance.track = 0.0;
    const double slopeFtPerTick = kPathSlope * kFtPerNm * kNmPerTick;
    int32_t previous = systems_.verticalDeviation;
    for (int i = 0; i < kTicksPerMinute; ++i) {
      along += kNmPerTick;
      Step(along, level, 220.0);
      EXPECT_LE(systems_.verticalDeviation - previous, static_cast<int32_t>(slopeFtPerTick + kEaseFtPerTick) + 1);
      EXPECT_GE(systems_.verticalDeviation - previous, 0);
      previous = systems_.verticalDeviation;
    }
  }
}

// Fault: the hold was flown at the path's speed (280 kt here) while the HOLD
// page showed the holding speed. Within three minutes of the fix (15 nm at 300
// kt over the ground) and in the pattern the target is the holding speed the
// page shows; farther out the path's speed, here held to the descent's
// transition speed (240 kt below 10000 ft: the aircraft is at 9000 ft); the MCP
// speed overrides it.
TEST_F(VnavHold, DescentSlowsToTheHoldingSpeed) {
  const int32_t transition = m_.perfAct.descentTransitionSpeed;
  ASSERT_GT(m_.perfAct.descentTransitionAltitude, 9000);
  ASSERT_LT(transition, 280);
  struct Case {
    const char* what;
    bool flown;
    double toFix;
    int32_t mcpOverride;
    int32_t speed;  // 0 = the holding speed
  };
  const Case cases[] = {
      {"20 nm before the fix", false, 20.0, 0, transition},
      {"12 nm before the fix", false, 12.0, 0, 0},
      {"in the hold", true, -3.0, 0, 0},
      {"in the hold, MCP speed", true, -3.0, 1, 270},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetRoute();
    RouteLeg& hold = HoldAtDesc(c.flown);
    m_.guidance.holdEntryAltitude = 9000.0f;
    autoflight_.mcpSpeedOverride = c.mcpOverride;
    autoflight_.selectedSpeed = 270;
    StepBeforeDesc(c.toFix, 9000.0, 280.0);
    if (c.speed != 0) {
      EXPECT_EQ(systems_.vnavTargetSpeed, c.speed);
      continue;
    }
    EXPECT_GT(hold.holdBestSpeed, 0) << "the HOLD page shows the speed flown";
    EXPECT_LE(hold.holdBestSpeed, kHoldingSpeedLimitBelow14000);
    EXPECT_EQ(systems_.vnavTargetSpeed, hold.holdBestSpeed);
    EXPECT_EQ(systems_.commandedSpeed, hold.holdBestSpeed);
  }
}

// Fault: slowing for a hold, the band's top came down to the holding speed
// but its lower edge stayed 10 kt under the path's speed, above the top:
// under the holding speed VNAV asked for the lower edge (more than the
// holding speed), and with the speed never inside the band an occasion for
// drag never ended, so once the crew stowed the speedbrake the aircraft
// drifted above the path with no DRAG REQUIRED. The band ends at the holding
// speed and reaches the planned band's 10 kt below it.
TEST_F(VnavHold, SlowingForAHoldTheBandEndsAtTheHoldingSpeed) {
  constexpr double kToFix = 12.0;
  const double onPath = PathAltitude(kToFix);
  ResetRoute();
  RouteLeg& hold = HoldAtDesc(false);
  m_.guidance.holdEntryAltitude = static_cast<float>(onPath);
  StepBeforeDesc(kToFix, onPath, 280.0);
  const int32_t holding = hold.holdBestSpeed;
  ASSERT_GT(holding, 0);
  ASSERT_LT(holding, 270) << "the path's own speed (280) is well above the holding speed";

  struct Case {
    const char* what;
    double belowHolding;  // kt under the holding speed flown
    int32_t target;       // VNAV's target speed, kt
  };
  const Case cases[] = {
      {"just under the holding speed: inside the band", 3.0, holding},
      {"at the band's lower edge", 10.0, holding},
      {"under the band: the lower edge asked for", 15.0, holding - 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StepBeforeDesc(kToFix, onPath, holding - c.belowHolding);
    EXPECT_EQ(systems_.vnavTargetSpeed, c.target);
    EXPECT_LE(systems_.commandedSpeed, holding);
  }

  // Overspeed on the path, more than the crew's 5 kt over the holding speed:
  // DRAG REQUIRED; back under the holding speed the occasion ends, so the
  // next overspeed tells the crew again.
  for (int occasion = 1; occasion <= 2; ++occasion) {
    SCOPED_TRACE(occasion);
    ClearScratchpad();
    StepBeforeDesc(kToFix, onPath, holding - 3.0);
    for (int tick = 0; tick < 12; ++tick) StepBeforeDesc(kToFix, onPath, holding + 7.0);
    EXPECT_EQ(Scratchpad(), "DRAG REQUIRED");
  }
}

// Fault: on the path down to a hold the band's top was the holding speed
// itself: 0.6 kt over it for 5 s was an occasion for drag, and each dip under
// it ended the occasion, so a descent to a hold at BTG told the crew DRAG
// REQUIRED four times in 212 s at 219.5 kt for a holding speed of 219. On the
// way to the hold as in it, only more than the crew's 5 kt over the holding
// speed is an occasion for drag.
TEST_F(VnavHold, OnTheWayToAHoldDragIsAskedOnlyBeyondTheCrewsSpeedTolerance) {
  constexpr double kToFix = 12.0;
  const double onPath = PathAltitude(kToFix);
  // Five seconds (ten ticks) over the band make an occasion; twelve are flown.
  auto fly = [&](double cas) {
    for (int tick = 0; tick < 12; ++tick) StepBeforeDesc(kToFix, onPath, cas);
  };
  struct Case {
    double overHolding;  // kt over the holding speed, flown on the path
    bool dragRequired;
  };
  const Case cases[] = {{0.6, false}, {4.0, false}, {7.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.overHolding);
    ResetRoute();
    RouteLeg& hold = HoldAtDesc(false);
    m_.guidance.holdEntryAltitude = static_cast<float>(onPath);
    StepBeforeDesc(kToFix, onPath, 280.0);
    const int32_t holding = hold.holdBestSpeed;
    ASSERT_GT(holding, 0);
    ClearScratchpad();
    fly(holding - 3.0);
    fly(holding + c.overHolding);
    EXPECT_EQ(Scratchpad(), c.dragRequired ? "DRAG REQUIRED" : "");
  }
}

// In the pattern the aircraft is level with the autothrottle on the holding
// speed: a knot or two over it is no occasion for drag (told so, a crew busy
// with EXIT HOLD found the message in the scratchpad); more than the crew's
// 5 kt over it is.
TEST_F(VnavHold, InThePatternDragIsAskedOnlyBeyondTheCrewsSpeedTolerance) {
  struct Case {
    double overHolding;  // kt over the holding speed, flown level in the hold
    bool dragRequired;
  };
  const Case cases[] = {{1.0, false}, {4.0, false}, {7.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.overHolding);
    ResetRoute();
    RouteLeg& hold = HoldAtDesc(true);
    m_.guidance.holdEntryAltitude = 9000.0f;
    StepBeforeDesc(-3.0, 9000.0, 220.0);
    const int32_t holding = hold.holdBestSpeed;
    ASSERT_GT(holding, 0);
    ClearScratchpad();
    StepBeforeDesc(-3.0, 9000.0, holding - 3.0);
    for (int tick = 0; tick < 12; ++tick) StepBeforeDesc(-3.0, 9000.0, holding + c.overHolding);
    EXPECT_EQ(Scratchpad(), c.dragRequired ? "DRAG REQUIRED" : "");
  }
}

// A speed the guidance already set for the hold is the one flown, in the
// climb and the cruise as in the descent; never below the flaps' minimum.
TEST_F(VnavHold, ClimbAndCruiseHoldAtTheHoldingSpeed) {
  struct Case {
    int32_t phase;
    int32_t holdSpeed;
    int32_t expected;
  };
  const int32_t minimum = LookupRefSpeeds(30, 300000).vref30 + 60;  // clean
  const Case cases[] = {
      {VNAV_CLIMB, 220, 220},
      {VNAV_CRUISE, 220, 220},
      {VNAV_CRUISE, minimum - 10, minimum},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    ResetRoute();
    m_.fmcState.vnavPhase = c.phase;
    systems_.vnavPhaseCode = 2;
    m_.perfAct.cruiseAltitude = 15000;
    m_.perfAct.cruiseSpeed = 300.0f;
    m_.perfAct.climbCas = 300;
    RouteLeg& hold = HoldAtDesc(true);
    hold.holdBestSpeed = c.holdSpeed;
    LegNamed("LAST").constraintFlags = NO_CONSTRAINT;  // no top of descent ahead
    StepBeforeDesc(-3.0, c.phase == VNAV_CLIMB ? 9000.0 : 15000.0, 250.0);
    EXPECT_EQ(systems_.vnavTargetSpeed, c.expected);
    EXPECT_EQ(systems_.commandedSpeed, c.expected);
  }
}

}  // namespace

namespace {

// Fault: a hold at a fix before the T/D, flown at the cruise level under the
// path's slope extended above its top, was left 259 ft under the path read at
// the fix. The difference carried from the fix was given back at the rate of
// the first segment's shallow slope, five times faster along the slope the
// path is read on there: the path rose under the aircraft while VNAV, told it
// came down, took the aircraft down at 300 ft/min, and it fell 302 ft under
// the path. Left under the path, the aircraft (following VNAV's vertical
// speed, never climbing in the descent) is never farther under it than when
// it left, never above it, and is on it within two minutes (VNAV closes 2
// ft/min per foot: under 50 ft in about a minute). Left past the fix, the
// aircraft comes down the steep slope above the top under the path, which
// flattens there: it is already flown at the flatter rate, not caught below.
// Fault: over the top, the difference still carried given back at 300 ft/min
// along the flatter slope moved the path's point back as fast as the aircraft
// flew: the path stood 300 ft over it for seconds, then 302 ft.
TEST_F(VnavHold, LeftUnderThePathAboveItsTopThePathComesDownOntoTheAircraft) {
  // The path's top at 15,000 ft, a shallow first segment (a slow-down) to
  // 14,000 ft, then 0.05 down to DESC.
  constexpr double kShallow = 0.01;
  ShallowFirstSegment(kShallow);
  const double topAt = kDescAt - PathLength();  // nm north of the base point
  constexpr double kFixAt = 3.0;                    // HOLDX, a little before the path's top
  ASSERT_LT(kFixAt, topAt);
  constexpr double kLevel = 15000.0;  // the cruise level, the path's top
  const double pathAtFix = 15000.0 + (topAt - kFixAt) * kFtPerNm * kPathSlope;
  constexpr double kGroundSpeed = 300.0;
  constexpr double kNmPerTick = kGroundSpeed / 60.0 / kTicksPerMinute;
  // On the path: within the 50 ft an autopilot keeps a captured altitude in smooth air.
  constexpr int32_t kOnPathFt = 50;
  constexpr int32_t kHalfCrewPathToleranceFt = 150;
  // The altitude and the path altitude are each truncated to the foot.
  constexpr int32_t kRoundingFt = 1;
  auto route = [&](bool holding) {
    ResetRoute();
    RouteBuilder b(Route(), kBaseLat, kBaseLon, 0.0);
    if (holding) AsHold(b.Leg("HOLDX", kFixAt, LEG_STAR));
    ConstrainAltitude(b.Leg("DESC", holding ? kDescAt - kFixAt : kDescAt, LEG_STAR), ALT_AT, 5000);
    ConstrainAltitude(b.Leg("LAST", 20, LEG_STAR), ALT_AT, 3000);
    b.Finish();
  };
  struct Case {
    const char* what;
    double leftAt;  // nm north where DESC is leg 1 again
  };
  const Case cases[] = {{"short of the fix, the turn back still to fly", kFixAt - 0.3},
                        {"just past the fix", kFixAt + 0.3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_.guidance.carriedPathOffset = 0.0f;  // a flight of its own: nothing left from the case before
    m_.guidance.track = 0.0f;
    // Toward the fix at the cruise level, sequenced into the hold, out on the
    // outbound leg, then back onto the route.
    route(false);
    Step(0.0, kLevel, 220.0, kGroundSpeed);
    Step(kFixAt - 0.3, kLevel, 220.0, kGroundSpeed);
    route(true);
    m_.guidance.holdEntryAltitude = static_cast<float>(kLevel);
    Step(kFixAt - 0.3, kLevel, 220.0, kGroundSpeed);
    Step(kFixAt + 3.0, kLevel, 220.0, kGroundSpeed);
    route(false);
    double along = c.leftAt, altitude = kLevel;
    Step(along, altitude, 220.0, kGroundSpeed);
    const int32_t left = systems_.verticalDeviation;
    // Read at the fix, where the path stands above the level.
    ASSERT_LT(left, -kOnPathFt);
    ASSERT_NEAR(left, kLevel - pathAtFix, 2 * kRoundingFt);
    int32_t previous = left, secondAgo = left;
    for (int tick = 0; tick < 2 * kTicksPerMinute; ++tick) {
      altitude += std::min(systems_.vnavVerticalSpeed, 0) / static_cast<double>(kTicksPerMinute);
      along += kNmPerTick;
      Step(along, altitude, 220.0, kGroundSpeed);
      ASSERT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_VNAV_PTH) << tick;
      EXPECT_GE(systems_.verticalDeviation, previous - kRoundingFt) << tick;
      EXPECT_LE(systems_.verticalDeviation, kRoundingFt) << tick;
      previous = systems_.verticalDeviation;
      // Under the path by more than half the 300 ft crews fly a VNAV path
      // within, it keeps coming down onto the aircraft, over its top too: the
      // deviation never stands for a second there.
      if (tick % kTicksPerSecond == kTicksPerSecond - 1) {
        if (secondAgo < -kHalfCrewPathToleranceFt) {
          EXPECT_GT(systems_.verticalDeviation, secondAgo + kRoundingFt) << tick;
        }
        secondAgo = systems_.verticalDeviation;
      }
    }
    EXPECT_LE(std::abs(systems_.verticalDeviation), kOnPathFt);
  }
}

}  // namespace
