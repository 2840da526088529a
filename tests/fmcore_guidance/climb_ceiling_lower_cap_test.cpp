// A cruise level that cannot be flown, with an AT ahead (the level the climb
// is held at instead) and a lower cap before it: 10000B, then AT 12000. No
// descent can meet both (it would have to climb from the cap to the AT): both
// are the climb's, levelled at in turn, and the descent begins past the AT.
// Planned from the cap on as a descent, the aircraft climbed over the cap to
// 12000 ft, came back down to it and crossed the AT at 9988 ft (EGKK-EGLL at
// FL170 with DET 10000B and LAM 12000: 2012 ft low at LAM).
#include <gtest/gtest.h>

#include <string>

#include "tests/fmcore_guidance/vertical_guidance_fixture.h"

namespace {

struct LowerCapCase {
  const char* name;
  int16_t kind;      // the lower cap's kind, at 10000 ft (a window's floor 9000 ft)
  double gap;        // nm from the lower cap's fix to the AT 12000
};

// With 25 nm between them the descent from FL170 down to the AT would begin
// between the two fixes; with 10 nm, before the lower cap.
const LowerCapCase kLowerCapCases[] = {
    {"Below_FarApart", ALT_BELOW, 25.0}, {"Below_Near", ALT_BELOW, 10.0}, {"At_FarApart", ALT_AT, 25.0},
    {"At_Near", ALT_AT, 10.0},           {"Window_FarApart", ALT_WINDOW, 25.0}, {"Window_Near", ALT_WINDOW, 10.0},
};

constexpr double kLowAt = 15.0;  // nm north of the base point
constexpr int32_t kLowCap = 10000;
constexpr int32_t kHighAt = 12000;

class ClimbCeilingOverLowerCap : public VerticalGuidanceTest, public ::testing::WithParamInterface<LowerCapCase> {
 protected:
  ClimbCeilingOverLowerCap() {
    const LowerCapCase& c = GetParam();
    m_.perfAct.grossWeight = 300;
    m_.perfAct.zfw = 240;
    // LOW, HIGH, then 45 nm to the final fix: too short to climb on to FL170
    // past HIGH and come down again.
    RouteBuilder b(Route(), kBaseLat, kBaseLon, 0.0);
    ConstrainAltitude(b.Leg("LOW", kLowAt, LEG_AIRWAY), c.kind, kLowCap, kLowCap - 1000);
    ConstrainAltitude(b.Leg("HIGH", c.gap, LEG_AIRWAY), ALT_AT, kHighAt);
    b.Leg("NORB", 30.0, LEG_AIRWAY);
    ConstrainAltitude(b.Leg("FIN", 15.0, LEG_APPROACH), ALT_AT, 4000);
    FinishAtRunway(b, Route(), "RW36", 8.0, "36");
    CruiseLevelSet(17000, VNAV_CLIMB);
  }

  void FlyAt(double along, double altitude) {
    Step(along, altitude, 280.0);
    PredictRoute();
    Step(along, altitude, 280.0);
  }
};

TEST_P(ClimbCeilingOverLowerCap, BothAreClimbedToInTurnAndTheDescentBeginsPastTheAt) {
  const LowerCapCase& c = GetParam();
  const double highAt = kLowAt + c.gap;
  // Climbing through 6000 ft at the base point.
  FlyAt(0.0, 6000.0);
  ClearScratchpad();
  EXPECT_EQ(m_.fmcState.vnavPhase, VNAV_CLIMB);
  // Held under the lower cap up to its fix.
  EXPECT_EQ(systems_.vnavTargetAltitude, kLowCap);
  // The plan published: a climb ending at or before HIGH, its T/D past HIGH,
  // no descent planned down to the lower cap.
  ASSERT_GT(m_.perfAct.tocDistance, 0.0f);
  EXPECT_LE(m_.perfAct.tocDistance, highAt + 0.5);
  EXPECT_GT(m_.perfAct.todDistance, highAt);
  EXPECT_NE(std::string(m_.perfAct.descentConstraintFix), "LOW");
  // Level at the cap 3 nm before its fix: still held there.
  FlyAt(kLowAt - 3.0, kLowCap);
  EXPECT_EQ(m_.fmcState.vnavPhase, VNAV_CLIMB);
  EXPECT_EQ(systems_.vnavTargetAltitude, kLowCap);
  // The lower cap's fix passed and sequenced: on up to the AT.
  ASSERT_STREQ(FirstLeg(Route().legs)->name, "LOW");
  DeleteLeg(Route(), 1);
  FlyAt(kLowAt + 2.0, kLowCap);
  EXPECT_EQ(m_.fmcState.vnavPhase, VNAV_CLIMB);
  EXPECT_EQ(systems_.vnavTargetAltitude, kHighAt);
  // Level at the AT 2 nm before its fix: no descent begun yet.
  FlyAt(highAt - 2.0, kHighAt);
  EXPECT_EQ(m_.fmcState.vnavPhase, VNAV_CLIMB);
  EXPECT_EQ(systems_.vnavTargetAltitude, kHighAt);
  EXPECT_GT(m_.perfAct.todDistance, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClimbCeilingOverLowerCap, ::testing::ValuesIn(kLowerCapCases),
                         [](const ::testing::TestParamInfo<LowerCapCase>& info) { return info.param.name; });

}  // namespace
