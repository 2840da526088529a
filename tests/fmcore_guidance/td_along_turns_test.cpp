// The T/D the predictions publish is where VNAV starts down, on a route with a
// large fly-by turn between the T/D and the descent target: both measure the
// route along the turn. Fix to fix, the published T/D lay as far beyond the
// point VNAV left the cruise as the turn cuts off the corner (7 nm here; 5.5 nm
// on the Yakima route), and RESET MCP ALT came that much early.
#include <gtest/gtest.h>

#include "tests/fmcore_guidance/vertical_guidance_fixture.h"

namespace {

class TdAlongTurns : public VerticalGuidanceTest {
 protected:
  TdAlongTurns() {
    // North from the base point, then a 140-degree turn at TURN onto the leg
    // to FIN (AT 3000) and the runway beyond.
    RouteBuilder in(Route(), kBaseLat, kBaseLon, 0.0);
    in.Leg("NORB", 60.0, LEG_AIRWAY);
    RouteLeg& turn = in.Leg("TURN", 20.0, LEG_STAR);
    RouteBuilder out(Route(), turn.lat, turn.lon, 140.0);
    ConstrainAltitude(out.Leg("FIN", 10.0, LEG_APPROACH), ALT_AT, 3000);
    FinishAtRunway(out, Route(), "RW14", 6.0, "14");
    m_.fmcState.vnavPhase = VNAV_CRUISE;
    m_.guidance.trueAirspeed = 350.0f;
  }
};

TEST_F(TdAlongTurns, VnavStartsDownAtThePublishedTd) {
  Step(0.0, 15000.0, 280.0);
  PredictRoute();
  // Twice: the second run has the speeds the first predicted at the turn.
  PredictRoute();
  const double td = m_.perfAct.todDistance;
  ASSERT_GT(td, 10.0);
  ASSERT_LT(td, 60.0) << "the T/D lies before NORB, the leg 1 of every step";
  // Within 0.3 nm of it (a few seconds of cruise, far inside the crew's
  // 2 nm): still level before it, descending after it.
  Step(td - 0.3, 15000.0, 280.0);
  EXPECT_EQ(m_.fmcState.vnavPhase, VNAV_CRUISE);
  Step(td + 0.3, 15000.0, 280.0);
  EXPECT_EQ(m_.fmcState.vnavPhase, VNAV_DESCENT);
}

}  // namespace
