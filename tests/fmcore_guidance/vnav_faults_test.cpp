// The vertical step where the route or the descent path run out: a remembered
// descent constraint whose leg left the route, a path position beyond the last
// point or on a segment of no length, a cruise altitude sum over a full path,
// and a level-off at the route's last leg.
#include <gtest/gtest.h>

#include <cmath>

#include "fmcore/guidance/descent_target_choice.h"
#include "fmcore/route/leg_editing/leg_creation.h"
#include "tests/fmcore_guidance/vertical_guidance_fixture.h"

namespace {

// A constraint the predictions found the path would miss: the path is owed to it.
void OweDescentPath(FmcModule& m, RouteLeg& leg) {
  ChooseDescentTarget(m.guidance, m.perfAct, leg, leg.altitude, DescentTargetKind::kMissed);
}

class VnavFaults : public VerticalGuidanceTest {
 protected:
  // In the descent the MCP altitude is set down to LAST's 3,000 ft: one left
  // above the aircraft stops the descent (VNAV ALT).
  static constexpr int32_t kDescentMcp = 3000;
  VnavFaults() {
    systems_.vnavPhaseCode = 2;  // a phase under way
    DescentRoute();
    StraightPath();
  }
};

// Fault: the remembered descent constraint was judged by reading the name of
// a leg that sequencing or a deletion had already freed.
TEST_F(VnavFaults, RememberedConstraintThatLeftTheRouteIsNeverRead) {
  m_.fmcState.vnavPhase = VNAV_CRUISE;
  systems_.vnavPhaseCode = 2;
  RouteLeg& last = LegNamed("LAST");
  OweDescentPath(m_, last);
  m_.guidance.previousFlownRoute = &Route();
  StepBeforeDesc(80.0, 15000.0);
  EXPECT_STREQ(m_.perfAct.descentConstraintFix, "LAST") << "a live remembered leg names the target";
  EXPECT_EQ(m_.perfAct.descentConstraintAltitude, 3000);

  DeleteLeg(Route(), last.legNumber);  // frees it
  StepBeforeDesc(80.0, 15000.0);
  EXPECT_EQ(OwedDescentTarget(m_.guidance), nullptr);
  EXPECT_STREQ(m_.perfAct.descentConstraintFix, "DESC");
  EXPECT_EQ(m_.perfAct.descentConstraintAltitude, 5000);
}

// The remembered leg belongs to the route flown when it was found.
TEST_F(VnavFaults, RememberedConstraintForgottenWhenAnotherRouteIsFlown) {
  m_.fmcState.vnavPhase = VNAV_CRUISE;
  OweDescentPath(m_, LegNamed("LAST"));
  m_.guidance.previousFlownRoute = &m_.Route(ROUTE_RTE2);
  StepBeforeDesc(80.0, 15000.0);
  EXPECT_EQ(OwedDescentTarget(m_.guidance), nullptr);
  EXPECT_STREQ(m_.perfAct.descentConstraintFix, "DESC");
}

// Fault: the path walk ran on past the last point (and the buffer) when the
// position lay beyond the path; there the last point's altitude holds.
TEST_F(VnavFaults, PastThePathsEndTheLastPointsAltitude) {
  Descending(kDescentMcp);
  path_.distanceAlongPath[1] += 0.6;  // a length a little beyond its segments
  StepBeforeDesc(0.0, 5200.0);
  EXPECT_EQ(systems_.verticalDeviation, 200);
  EXPECT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_VNAV_PTH);
}

// Fault: a segment of no length divided its altitude by 0 (so did the speed
// band); its start values are used. A path of one point, flown with no end of
// descent on the route, is such a segment.
TEST_F(VnavFaults, SegmentOfNoLengthGivesItsStart) {
  Descending(kDescentMcp);
  path_ = DescentPathBuffer{};
  path_.altitude[0] = 5000;
  path_.speed[0] = 250.0;
  m_.perfAct.endOfDescentFix[0] = '\0';
  StepBeforeDesc(3.0, 5300.0);
  EXPECT_EQ(systems_.verticalDeviation, 300);
  EXPECT_EQ(systems_.vnavVerticalSpeed, -600);
}

// Fault: the cruise sum of the path above the constraint never stopped on a
// path whose every point lies above it (a full path down to a field below sea
// level); the whole path's length is taken.
TEST_F(VnavFaults, CruiseSumStopsAtThePathsPoints) {
  m_.fmcState.vnavPhase = VNAV_CRUISE;
  systems_.vnavPhaseCode = 2;
  LegNamed("DESC").altitude = -50;
  for (int i = 0; i < DESCENT_PATH_POINTS; ++i) {
    path_.altitude[i] = 20000 - 10 * i;
    path_.segmentLength[i] = i < DESCENT_PATH_POINTS - 1 ? 0.1 : 0.0;
    path_.distanceAlongPath[i] = 0.1 * (i + 1);
  }
  const double length = 0.1 * (DESCENT_PATH_POINTS - 1);
  StepBeforeDesc(length + 0.05, 15000.0);
  EXPECT_EQ(m_.fmcState.vnavPhase, VNAV_CRUISE);
  StepBeforeDesc(length - 0.05, 15000.0);
  EXPECT_EQ(m_.fmcState.vnavPhase, VNAV_DESCENT);
}

// Fault: the step down past a constraint read the leg after it, which the
// route's last leg does not have. With one, VNAV goes on down to it. UPPR (AT
// 8000) has been passed; the aircraft is on the path 3 nm before LOWR.
TEST_F(VnavFaults, NoStepDownPastTheLastLeg) {
  m_.fmcState.vnavPhase = VNAV_DESCENT;
  autoflight_.selectedAltitude = 1000;
  ResetRoute();
  std::strcpy(m_.perfAct.endOfDescentFix, "LOWR");
  struct Case {
    bool legAfter;
    int32_t target;
  };
  for (const Case& c : {Case{false, 5000}, Case{true, 3000}}) {
    SCOPED_TRACE(c.legAfter);
    ResetRoute();
    RouteBuilder b(Route(), kBaseLat, kBaseLon, 0.0);
    ConstrainAltitude(b.Leg("LOWR", kDescAt, LEG_STAR), ALT_AT, 5000);
    if (c.legAfter) ConstrainAltitude(b.Leg("LAST", 10, LEG_STAR), ALT_AT, 3000);
    b.Finish();
    Route().fromLeg.legNumber = 1;
    Route().fromLeg.altitude = 8000;
    StepBeforeDesc(3.0, 5500.0);
    EXPECT_EQ(systems_.vnavTargetAltitude, c.target);
  }
}

}  // namespace
