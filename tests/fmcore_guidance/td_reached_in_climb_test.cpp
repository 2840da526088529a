// A climb slower than the predictions had it (heavy in hot air, accelerating
// level past a speed constraint's fix) can reach the T/D they publish short of
// the cruise level. VNAV starts down there, from the climb: climbing on to the
// cruise level first put the descent 7.9 nm past the T/D and 2074 ft above its
// path (KSEA-KPDX at FL200, 374,000 lb, ISA+30, OLM 230/7000A).
//
// The MCP altitude is then still the level climbed to, above the aircraft,
// and no cruise has asked for it to be set down. Counted as the descent's
// level-off it kept the autothrottle on speed all the way down: above the
// path it pushed thrust against the crew's speedbrake (N1 51-59 % where idle
// is 32 %), and KPDX-KSEA at FL190, 409,000 lb, ISA+21 came to ORCAA 2000 at
// 2689 ft. RESET MCP ALT asks for it as the descent begins.
#include <gtest/gtest.h>

#include "tests/fmcore_guidance/vertical_guidance_fixture.h"

namespace {

struct ClimbTdCase {
  const char* name;
  int32_t cruise;    // ft
  double altitude;   // ft, where the climb is at the T/D
};

const ClimbTdCase kClimbTdCases[] = {
    {"Fl150_1000FtShort", 15000, 14000.0},
    {"Fl200_941FtShort", 20000, 19059.0},
    {"Fl200_3000FtShort", 20000, 17000.0},
};

class TdReachedInClimb : public VerticalGuidanceTest, public ::testing::WithParamInterface<ClimbTdCase> {
 protected:
  TdReachedInClimb() {
    const ClimbTdCase& c = GetParam();
    // North from the base point: NORB, FIN (AT 4000) and the runway, on one
    // course.
    RouteBuilder b(Route(), kBaseLat, kBaseLon, 0.0);
    b.Leg("NORB", 90.0, LEG_AIRWAY);
    ConstrainAltitude(b.Leg("FIN", 15.0, LEG_APPROACH), ALT_AT, 4000);
    FinishAtRunway(b, Route(), "RW36", 8.0, "36");
    CruiseLevelSet(c.cruise, VNAV_CLIMB);
  }
};

TEST_P(TdReachedInClimb, VnavStartsDownAtThePublishedTd) {
  const ClimbTdCase& c = GetParam();
  Step(0.0, c.altitude, 280.0);
  PredictRoute();
  PredictRoute();
  ASSERT_EQ(m_.fmcState.vnavPhase, VNAV_CLIMB);
  ASSERT_STREQ(m_.perfAct.descentConstraintFix, "FIN");
  const double td = m_.perfAct.todDistance;
  ASSERT_GT(td, 5.0);
  ASSERT_LT(td, 90.0) << "the T/D lies before NORB, the leg 1 of every step";
  // Within 0.3 nm of it (a few seconds of flight, far inside the crew's
  // 2 nm): still climbing before it, descending after it, levelling first at
  // FIN's 4000 ft.
  Step(td - 0.3, c.altitude, 280.0);
  EXPECT_EQ(m_.fmcState.vnavPhase, VNAV_CLIMB);
  EXPECT_EQ(systems_.vnavTargetAltitude, c.cruise);
  EXPECT_EQ(Scratchpad(), "") << "the climb goes on: the MCP keeps the level climbed to";
  Step(td + 0.3, c.altitude, 280.0);
  EXPECT_EQ(m_.fmcState.vnavPhase, VNAV_DESCENT);
  EXPECT_EQ(m_.fmcState.vnavPageShown, VNAV_DESCENT);
  EXPECT_EQ(systems_.vnavTargetAltitude, 4000);
  EXPECT_EQ(Scratchpad(), "RESET MCP ALT");
}

// Where the MCP stands when the climb meets the T/D, and what the descent's
// autothrottle does far above the path once the crew has answered RESET MCP
// ALT as crews do, setting the MCP to the approach's altitude.
struct ClimbTdMcpCase {
  const char* name;
  int32_t mcp;       // ft; the aircraft climbs at 17,000 ft toward FL200
  bool message;      // RESET MCP ALT shown as the descent begins
};

const ClimbTdMcpCase kClimbTdMcpCases[] = {
    {"AtTheCruiseLevel", 20000, true},
    {"AtALowerClearanceAbove", 18000, true},
    {"HeldLevelAtIt", 17000, true},
    // Already set down for the descent: the aircraft holds level at 17,000 ft.
    {"SetDownAlready", 2000, false},
};

class TdReachedInClimbMcp : public VerticalGuidanceTest, public ::testing::WithParamInterface<ClimbTdMcpCase> {
 protected:
  static constexpr int32_t kCruise = 20000;
  static constexpr double kAltitude = 17000.0;
  static constexpr int32_t kCrewMcp = 2000;
  TdReachedInClimbMcp() {
    RouteBuilder b(Route(), kBaseLat, kBaseLon, 0.0);
    b.Leg("NORB", 90.0, LEG_AIRWAY);
    ConstrainAltitude(b.Leg("FIN", 15.0, LEG_APPROACH), ALT_AT, 4000);
    FinishAtRunway(b, Route(), "RW36", 8.0, "36");
    CruiseLevelSet(kCruise, VNAV_CLIMB);
  }
};

TEST_P(TdReachedInClimbMcp, TheCrewIsAskedForTheMcpAndTheDescentIdles) {
  const ClimbTdMcpCase& c = GetParam();
  Step(0.0, kAltitude, 280.0);
  PredictRoute();
  PredictRoute();
  const double td = m_.perfAct.todDistance;
  ASSERT_GT(td, 5.0);
  autoflight_.selectedAltitude = c.mcp;
  Step(td + 0.3, kAltitude, 280.0);
  ASSERT_EQ(m_.fmcState.vnavPhase, VNAV_DESCENT);
  EXPECT_EQ(Scratchpad() == "RESET MCP ALT", c.message) << Scratchpad();
  if (Scratchpad() == "RESET MCP ALT") {
    autoflight_.selectedAltitude = kCrewMcp;
    ClearScratchpad();
  }
  // 20 nm on, still at 17,000 ft: far above the path, where VNAV flies idle
  // (the levers still above idle: not yet THR HLD).
  Step(td + 20.0, kAltitude, 280.0);
  ASSERT_GT(systems_.verticalDeviation, 500);
  EXPECT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_VNAV_SPD);
  EXPECT_EQ(systems_.autothrottleSubmode, AT_SUBMODE_IDLE);
}

INSTANTIATE_TEST_SUITE_P(Cases, TdReachedInClimbMcp, ::testing::ValuesIn(kClimbTdMcpCases),
                         [](const ::testing::TestParamInfo<ClimbTdMcpCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Cases, TdReachedInClimb, ::testing::ValuesIn(kClimbTdCases),
                         [](const ::testing::TestParamInfo<ClimbTdCase>& info) { return info.param.name; });

}  // namespace
