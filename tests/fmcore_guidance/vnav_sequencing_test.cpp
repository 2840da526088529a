// VNAV across a fix sequenced in its turn: LNAV sequences a fly-by fix where
// its turn begins, and the distance to go, measured along the turn before and
// straight to the new leg 1 after, jumps while the aircraft does not move. The
// descent path must not jump under the aircraft with it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "tests/fmcore_guidance/vertical_guidance_fixture.h"

namespace {

class VnavSequencing : public VerticalGuidanceTest {
 protected:
  static constexpr double kTicks = 120.0;  // a minute of guidance, run every 500 ms
  static constexpr double kEaseFtPerTick = 300.0 / kTicks;
  static constexpr double kTickNm = 300.0 / 60.0 / kTicks;  // Step flies 300 kt over the ground

  VnavSequencing() {
    Descending(2000);
    StraightPath();
  }
  // MID, unconstrained, `midAt` nm north; DESC (AT 5000) at 50 nm; LAST.
  void RouteThroughMid(double midAt) {
    ResetRoute();
    RouteBuilder b(Route(), kBaseLat, kBaseLon, 0.0);
    b.Leg("MID", midAt, LEG_STAR);
    ConstrainAltitude(b.Leg("DESC", kDescAt - midAt, LEG_STAR), ALT_AT, 5000);
    ConstrainAltitude(b.Leg("LAST", 20, LEG_STAR), ALT_AT, 3000);
    b.Finish();
  }
  // MID sequenced as lateral guidance does it: the passed leg kept, the
  // previous along-path position reset for the new TO leg.
  void SequenceMid() {
    m_.guidance.passedLeg = LegNamed("MID");
    m_.guidance.alongPath.previousAlongPath = kAlongPathReset;
    RemoveLeg(Route(), 1);
  }
  // The deviation from the path as the route measures it at `along`.
  static int32_t RouteDeviation(double along, double altitude) {
    return static_cast<int32_t>(altitude) - static_cast<int32_t>(PathAltitude(kDescAt - along));
  }
};

// Fault: at a fix of a 139-degree turn the distance to go jumped by 0.8 nm at
// the sequencing and the deviation with it by 240 ft, over the crew's 300 ft
// with what the aircraft already had. The jump is carried: the deviation goes
// on from where it was, and the difference is given back at 300 ft/min. A jump
// larger than any turn is a change of route, read afresh.
struct SequencingJump {
  const char* what;
  double jumpNm;  // where the distance to go puts the aircraft, beyond the tick flown
  bool carried;
};

class VnavSequencingJump : public VnavSequencing, public testing::WithParamInterface<SequencingJump> {};

TEST_P(VnavSequencingJump, TheDeviationGoesOnAndComesBackAtTheEasingRate) {
  const SequencingJump& c = GetParam();
  RouteThroughMid(20.0);
  const double before = 19.0;
  Step(before, PathAltitude(kDescAt - before));
  ASSERT_LE(std::abs(systems_.verticalDeviation), 1);
  SequenceMid();
  // One tick on down the path, where the distance to go now puts the aircraft.
  const double altitude = PathAltitude(kDescAt - before - kTickNm);
  const double after = before + kTickNm + c.jumpNm;
  const int32_t routeDeviation = RouteDeviation(after, altitude);
  Step(after, altitude);
  if (!c.carried) {
    EXPECT_NEAR(systems_.verticalDeviation, routeDeviation, 1);
    return;
  }
  EXPECT_LE(std::abs(systems_.verticalDeviation), 1);
  // Held there (the worst case: the aircraft does not follow), the path goes
  // back to the route's at the easing rate and no faster.
  int32_t previous = systems_.verticalDeviation;
  int ticks = 0;
  for (; ticks < 4 * kTicks && systems_.verticalDeviation != routeDeviation; ++ticks) {
    Step(after, altitude);
    EXPECT_LE(std::abs(systems_.verticalDeviation - previous), kEaseFtPerTick + 1.0);
    previous = systems_.verticalDeviation;
  }
  EXPECT_EQ(systems_.verticalDeviation, routeDeviation);
  EXPECT_GE(ticks, std::abs(routeDeviation) / kEaseFtPerTick - 2.0);
}

INSTANTIATE_TEST_SUITE_P(Jumps, VnavSequencingJump,
                         testing::Values(SequencingJump{"the distance to go grows by 0.8 nm", -0.8, true},
                                         SequencingJump{"the distance to go shrinks by 0.8 nm", 0.8, true},
                                         SequencingJump{"it moves 8 nm: another route", 8.0, false}));

// Sequenced 3 nm before an AT constraint, 300 ft/min would not give the
// difference back before the fix: it is given back faster, all of it a mile
// before the fix, which is then met on the path itself. The aircraft flies the
// route's path at 300 kt.
TEST_F(VnavSequencing, TheDifferenceIsGivenBackBeforeTheNextAltitudeConstraint) {
  for (const double jump : {-0.8, 0.8}) {
    SCOPED_TRACE(jump);
    RouteThroughMid(kDescAt - 3.0);
    double along = kDescAt - 3.5;
    Step(along, PathAltitude(kDescAt - along));
    SequenceMid();
    along += kTickNm + jump;
    for (; along < kDescAt - 1.0; along += kTickNm) Step(along, PathAltitude(kDescAt - along));
    EXPECT_EQ(m_.guidance.carriedPathOffset, 0.0f) << "all given back a mile before DESC";
    for (; along < kDescAt - kTickNm / 2.0; along += kTickNm) Step(along, PathAltitude(kDescAt - along));
    EXPECT_LE(std::abs(systems_.verticalDeviation), 1) << "DESC met on the route's path";
  }
}

}  // namespace
