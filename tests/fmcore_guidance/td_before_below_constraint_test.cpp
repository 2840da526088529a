// The T/D the predictions publish is where VNAV starts down when an AT OR
// BELOW comes before the first AT constraint and the idle path to that AT
// would pass it too high: the predictions build the path down to the AT OR
// BELOW, and VNAV must measure its distance to go to that fix, not to the AT
// after it. With both at one altitude the path runs level from the AT OR
// BELOW to the AT, so its length above that altitude ends at the AT OR BELOW:
// measured to the AT, the cruise went on past the T/D by the distance between
// the two fixes (6.6 nm and 1568 ft above the path on a KPDX-KSEA flight with
// PUYAL 4000B before MAPLL 4000).
#include <gtest/gtest.h>

#include "tests/fmcore_guidance/vertical_guidance_fixture.h"

namespace {

struct Case {
  const char* name;
  int32_t cruise;      // ft
  int32_t belowAt;     // BEL's AT OR BELOW (ft)
  double belToFin;     // nm from BEL to FIN (AT 4000)
  bool pathToBel;      // whether the idle path to FIN passes BEL too high
};

// An idle path loses roughly 300 ft a nm: 4000 ft at FIN is about 5400 ft
// 5 nm before it and 7000 ft 10 nm before it; the last case's 9000B is met.
const Case kCases[] = {
    {"BelowMissed5nmBefore", 15000, 4000, 5.0, true},
    {"BelowMissed10nmBefore", 13000, 4000, 10.0, true},
    {"BelowMissedAtFl110", 11000, 4000, 8.0, true},
    {"BelowMetByThePath", 15000, 9000, 10.0, false},
};

class TdBeforeBelowConstraint : public VerticalGuidanceTest, public ::testing::WithParamInterface<Case> {
 protected:
  TdBeforeBelowConstraint() {
    const Case& c = GetParam();
    // North from the base point: NORB, BEL (AT OR BELOW), FIN (AT 4000) and
    // the runway, all on one course.
    RouteBuilder b(Route(), kBaseLat, kBaseLon, 0.0);
    b.Leg("NORB", 70.0, LEG_AIRWAY);
    ConstrainAltitude(b.Leg("BEL", 15.0, LEG_STAR), ALT_BELOW, c.belowAt);
    ConstrainAltitude(b.Leg("FIN", c.belToFin, LEG_APPROACH), ALT_AT, 4000);
    FinishAtRunway(b, Route(), "RW36", 8.0, "36");
    CruiseLevelSet(c.cruise, VNAV_CRUISE);
  }
};

TEST_P(TdBeforeBelowConstraint, VnavStartsDownAtThePublishedTd) {
  const Case& c = GetParam();
  const double cruise = c.cruise;
  Step(0.0, cruise, 280.0);
  PredictRoute();
  PredictRoute();
  ASSERT_STREQ(m_.perfAct.descentConstraintFix, c.pathToBel ? "BEL" : "FIN");
  const double td = m_.perfAct.todDistance;
  ASSERT_GT(td, 10.0);
  ASSERT_LT(td, 70.0) << "the T/D lies before NORB, the leg 1 of every step";
  // Within 0.3 nm of it (a few seconds of cruise, far inside the crew's
  // 2 nm): still level before it, descending after it.
  Step(td - 0.3, cruise, 280.0);
  EXPECT_EQ(m_.fmcState.vnavPhase, VNAV_CRUISE);
  Step(td + 0.3, cruise, 280.0);
  EXPECT_EQ(m_.fmcState.vnavPhase, VNAV_DESCENT);
}

INSTANTIATE_TEST_SUITE_P(Cases, TdBeforeBelowConstraint, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
