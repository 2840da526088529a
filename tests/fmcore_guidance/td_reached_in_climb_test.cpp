// A climb slower than the predictions had it (heavy in hot air, accelerating
// level past a speed constraint's fix) can reach the T/D they publish short of
// the cruise level. VNAV starts down there, from the climb: climbing on to the
// cruise level first put the descent 7.9 nm past the T/D and 2074 ft above its
// path (KSEA-KPDX at FL200, 374,000 lb, ISA+30, OLM 230/7000A).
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
  Step(td + 0.3, c.altitude, 280.0);
  EXPECT_EQ(m_.fmcState.vnavPhase, VNAV_DESCENT);
  EXPECT_EQ(m_.fmcState.vnavPageShown, VNAV_DESCENT);
  EXPECT_EQ(systems_.vnavTargetAltitude, 4000);
}

INSTANTIATE_TEST_SUITE_P(Cases, TdReachedInClimb, ::testing::ValuesIn(kClimbTdCases),
                         [](const ::testing::TestParamInfo<ClimbTdCase>& info) { return info.param.name; });

}  // namespace
