// A T/D reckoned from the path's top is reached while the aircraft climbs
// or is levelled under a cap far below that top. With the path's target
// above the aircraft (a crew's AT OR BELOW the climb is still under) there is
// no descent to fly: VNAV began one there all the same, on the path's
// extension thousands of feet over the aircraft (KSEA-KPDX at FL170 levelled
// at 10000 ft under SUMMA 10000B, OLM 12000B the target: -11736 ft from the
// path, and the cruise never flown). Above the target the climb still starts
// down at the T/D it meets.
#include <gtest/gtest.h>

#include "tests/fmcore_guidance/vertical_guidance_fixture.h"

namespace {

struct UnderTargetCase {
  const char* name;
  double altitude;  // ft, the climb at the published T/D; the target is DESC's 5,000 ft
  bool descends;
};

const UnderTargetCase kUnderTargetCases[] = {
    {"LevelledUnderTheTarget", 4000.0, false},
    {"LevelledAtTheTarget", 5000.0, false},
    {"ClimbingAboveTheTarget", 9000.0, true},
};

class TdUnderTarget : public VerticalGuidanceTest, public ::testing::WithParamInterface<UnderTargetCase> {
 protected:
  TdUnderTarget() {
    DescentRoute();
    StraightPath();
    CruiseLevelSet(15000, VNAV_CLIMB);
  }
};

TEST_P(TdUnderTarget, ADescentBeginsOnlyAboveTheTarget) {
  const UnderTargetCase& c = GetParam();
  // The path from FL150 reaches DESC's 5,000 ft 32.9 nm after its top: 20 nm
  // before DESC the T/D is 12.9 nm behind.
  m_.perfAct.todDistance = -12.9f;
  m_.perfAct.tocDistance = 5.0f;
  StepBeforeDesc(20.0, c.altitude);
  EXPECT_EQ(m_.fmcState.vnavPhase, c.descends ? VNAV_DESCENT : VNAV_CLIMB);
  StepBeforeDesc(19.9, c.altitude);
  if (!c.descends) {
    // Still climbing toward the cruise level, never commanded down.
    EXPECT_EQ(m_.fmcState.vnavPhase, VNAV_CLIMB);
    EXPECT_GE(systems_.vnavVerticalSpeed, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TdUnderTarget, ::testing::ValuesIn(kUnderTargetCases),
                         [](const ::testing::TestParamInfo<UnderTargetCase>& info) { return info.param.name; });

}  // namespace
