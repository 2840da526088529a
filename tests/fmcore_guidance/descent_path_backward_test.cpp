// The descent path toward a target leg: built back from the target over the
// route's legs up to the transition from level flight, then on from the target
// to the runway; and the bounds that keep both within the buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "common/fmc/route_enums.h"
#include "fmcore/guidance/segment_predictions.h"
#include "fmcore/guidance/speed_schedules.h"
#include "tests/fmcore_guidance/descent_path_fixture.h"
#include "tests/fmcore_guidance/route_fixture.h"

namespace {

class DescentPathBackward : public DescentPath {
 protected:
  struct SlowThenTarget {
    RouteLeg* slow;
    RouteLeg* target;
  };
  // `legs` legs of 25 nm west, SLOW (250 kt), TGT (AT `target` ft) `toTarget`
  // nm after it, AFTER 10 nm on.
  SlowThenTarget SlowLegBeforeTheTarget(int32_t target, int legs = 8, double toTarget = 20) {
    RouteBuilder b(route_, 50.0, 8.0, 270.0);
    for (int i = 0; i < legs; ++i) b.Leg(("L" + std::to_string(i)).c_str(), 25);
    RouteLeg& slow = b.Leg("SLOW", 20);
    RouteLeg& tgt = b.Leg("TGT", toTarget);
    b.Leg("AFTER", 10);
    b.Finish();
    ConstrainSpeed(slow, 250);
    ConstrainAltitude(tgt, ALT_AT, target);
    return {&slow, &tgt};
  }
  // `legs` legs of `legNm` west, then TGT (AT 6000) `toTarget` nm on and
  // AFTER 10 nm after it.
  RouteLeg& LegsWestToAt6000(int legs, double legNm, double toTarget) {
    RouteBuilder b(route_, 50.0, 8.0, 270.0);
    for (int i = 0; i < legs; ++i) b.Leg(("L" + std::to_string(i)).c_str(), legNm);
    RouteLeg& target = b.Leg("TGT", toTarget);
    b.Leg("AFTER", 10);
    b.Finish();
    ConstrainAltitude(target, ALT_AT, 6000);
    return target;
  }
  // The last point at an altitude, or -1.
  int PointAtAltitude(int32_t altitude, int n) const {
    int at = -1;
    for (int i = 1; i < n; ++i)
      if (path_.altitude[i] == altitude) at = i;
    return at;
  }
  // Every leg's forecast wind from the west: `lowKt` at `lowFt`, `highKt` at
  // `highFt`.
  void WindFromTheWest(int32_t lowFt, int32_t lowKt, int32_t highFt, int32_t highKt) {
    for (RouteLeg* leg = FirstLeg(route_.legs); leg != nullptr; leg = leg->next) {
      for (LegWind& w : leg->winds) w = LegWind{-1000, -1, 0, -2000, 0};
      leg->winds[0] = LegWind{lowFt, lowKt, 270, -2000, 0};
      leg->winds[1] = LegWind{highFt, highKt, 270, -2000, 0};
    }
  }
  // From `turn` south: S1 10 nm on, TGT (AT 4000) 5 nm after it and AFTER
  // 10 nm on; 80 kt from the west at every altitude on every leg, a headwind
  // on the legs flown west, a crosswind on those flown south.
  RouteLeg& SouthToAt4000InAWestWind(const RouteLeg& turn) {
    RouteBuilder south(route_, turn.lat, turn.lon, 180.0);
    south.Leg("S1", 10);
    RouteLeg& target = south.Leg("TGT", 5);
    south.Leg("AFTER", 10);
    south.Finish();
    ConstrainAltitude(target, ALT_AT, 4000);
    WindFromTheWest(0, 80, 40000, 80);
    return target;
  }
  // Distance from point i to the last point.
  double ToEnd(int i, int n) const {
    return path_.distanceAlongPath[n - 1] - (i > 0 ? path_.distanceAlongPath[i - 1] : 0.0);
  }
  // The point that lies `nm` before the last point, or -1.
  int PointAt(double nm, int n) const {
    for (int i = 0; i < n; ++i)
      if (std::fabs(ToEnd(i, n) - nm) < 1e-6) return i;
    return -1;
  }
};

// Eight legs of 25 nm, a 250 kt constraint 20 nm before an AT 6000 target,
// 240 kt below 10000 ft, 300 kt / M.80 above: the path from the target up
// meets every leg at a point, slows into the restriction and into the
// constraint on 0.025, climbs to the crossover in 1000-ft steps at the descent
// CAS and goes on in 1.15-nm Mach steps to the transition.
TEST_F(DescentPathBackward, BuiltBackOverTheLegsFromTheTarget) {
  const SlowThenTarget legs = SlowLegBeforeTheTarget(6000);
  RouteLeg& slow = *legs.slow;
  RouteLeg& target = *legs.target;
  const Out out = Build(35000, 6000, &target);
  const int n = CheckInvariants();
  EXPECT_EQ(path_.altitude[0], 35000);
  EXPECT_EQ(path_.altitude[n], 6000);
  EXPECT_NEAR(out.distance, path_.distanceAlongPath[n - 1], 1e-9);

  // Every leg passed on the way down is a point at its distance from the target.
  double fromTarget = 0.0;
  int legsOnPath = 0;
  for (const RouteLeg* leg = target.prev; leg != nullptr; leg = leg->prev) {
    fromTarget += leg->distance;
    if (fromTarget > out.distance - 10.0) break;
    EXPECT_GE(PointAt(fromTarget, n), 0) << leg->name;
    ++legsOnPath;
  }
  EXPECT_GE(legsOnPath, 3);

  // Below 10000 ft at 240 kt; from 10000 ft up a 0.025 deceleration from the
  // 250 kt that holds after SLOW.
  EXPECT_EQ(path_.altitude[n - 1], 10000);
  EXPECT_EQ(path_.speed[n - 1], 240.0);
  EXPECT_EQ(path_.speed[n - 2], 240.0);
  EXPECT_EQ(path_.gradient[n - 2], 0.025);
  EXPECT_NEAR(path_.segmentLength[n - 2], DecelerationDistance(300, 10000, 250, 240, 0.025, &systems_), 1e-9);
  EXPECT_EQ(path_.speed[n - 3], 250.0);

  // At SLOW the path has slowed from the schedule's 300 kt to 250 on 0.025,
  // starting a mile sooner than idle alone needs for the autothrottle to close
  // the last knots.
  const int atSlow = PointAt(slow.distance, n);
  ASSERT_GT(atSlow, 1);
  EXPECT_EQ(path_.speed[atSlow - 1], 250.0);
  EXPECT_EQ(path_.gradient[atSlow - 1], 0.025);
  EXPECT_NEAR(path_.segmentLength[atSlow - 1],
              DecelerationDistance(300, path_.altitude[atSlow], 300, 250, 0.025, &systems_) + kSpeedLawMarginNm, 1e-9);
  EXPECT_EQ(path_.speed[atSlow - 2], 300.0);
  // Idle steps of 2.15 nm on the schedule between the legs.
  int steps = 0;
  for (int i = 1; i < atSlow - 1; ++i)
    if (path_.speed[i] == 300.0 && std::fabs(path_.segmentLength[i] - 2.15) < 1e-9) {
      ++steps;
      EXPECT_NEAR(path_.gradient[i], -IdleDescentGradientAtSpeed(300, path_.altitude[i + 1], 300, &systems_), 1e-9);
    }
  EXPECT_GE(steps, 5);

  // Up to the crossover in 1000-ft steps at the descent CAS, then 1.15-nm
  // steps at the schedule's Mach.
  int cas = 0, mach = 0;
  for (int i = 1; i < n; ++i) {
    if (path_.speed[i] == 300.0 && path_.speed[i - 1] == 300.0 && path_.altitude[i - 1] - path_.altitude[i] == 1000) ++cas;
    if (path_.speed[i] == m_.perfAct.descentMach && std::fabs(path_.segmentLength[i] - 1.15) < 1e-9) ++mach;
  }
  EXPECT_GE(cas, 3);
  EXPECT_GE(mach, 3);
  int crossover = -1;
  for (int i = 0; i < n; ++i)
    if (path_.speed[i] < 1.0 && path_.speed[i + 1] >= 1.0) crossover = path_.altitude[i + 1];
  EXPECT_GE(DescentTargetSpeed(m_.perfAct, crossover), 1.0);
  EXPECT_LT(DescentTargetSpeed(m_.perfAct, crossover + 1), 1.0);

  // The transition keeps its 4-second segments from 0.01 up to the point
  // where the path from the target meets it.
  EXPECT_EQ(path_.gradient[0], 0.01);
  EXPECT_EQ(path_.gradient[1], 0.02);
}

// Whatever the legs' lengths, the path slows to the 240 kt below 10000 ft on
// 0.025 just above it, also where a leg reckoned to end below 10000 ft climbs
// past it on the idle gradients met on the way (which left the path at the
// schedule's 300 kt down to 10000 ft, with no deceleration).
TEST_F(DescentPathBackward, TheRestrictionIsSlowedToWhereverTheLegsEnd) {
  for (double legNm = 3.0; legNm <= 30.0; legNm += 0.1) {
    SCOPED_TRACE(legNm);
    ClearRoute(route_);
    RouteLeg& target = LegsWestToAt6000(static_cast<int>(std::ceil(90.0 / legNm)) + 2, legNm, legNm);
    Build(18000, 6000, &target);
    const int n = CheckInvariants();
    const int at = PointAtAltitude(10000, n);
    ASSERT_GT(at, 0);
    EXPECT_EQ(path_.speed[at], 240.0);
    // Up from 10000 ft the deceleration (split where it runs over a leg's end).
    int above = at - 1;
    double slowing = 0.0;
    for (; above > 0 && path_.speed[above] == 240.0; --above) {
      EXPECT_EQ(path_.gradient[above], 0.025) << above;
      slowing += path_.segmentLength[above];
    }
    EXPECT_EQ(path_.speed[above], 300.0);
    EXPECT_NEAR(slowing, DecelerationDistance(300, 10000, 300, 240, 0.025, &systems_), 1e-6);
  }
}

// A 250 kt constraint just after the top of descent from a low cruise level:
// the deceleration to it does not fit below the top, so the path starts at
// 250 kt (the rest of the slowing is the cruise's, level, before the top of
// descent) instead of flying the schedule's 300 kt into a cut deceleration.
TEST_F(DescentPathBackward, ConstraintJustAfterTheTopStartsThePathAtItsSpeed) {
  RouteLeg& target = *SlowLegBeforeTheTarget(6000, 4, 14).target;
  m_.perfAct.descentRestrictionAltitude = m_.perfAct.descentTransitionAltitude = 0;  // the constraint alone
  ASSERT_GT(DescentTargetSpeed(m_.perfAct, 11000), 260.0)
      << "the schedule at the top must be faster than the constraint";
  Build(11000, 6000, &target);
  const int n = CheckInvariants();
  EXPECT_EQ(path_.altitude[0], 11000);
  EXPECT_EQ(path_.altitude[n], 6000);
  // The deceleration into SLOW would have begun above the top: the whole
  // path, its transition from level flight included, flies 250 kt or less.
  for (int i = 0; i <= n; ++i) EXPECT_LE(path_.speed[i], 250.0) << "point " << i;
  EXPECT_EQ(path_.speed[0], 250.0);
  EXPECT_EQ(path_.gradient[0], 0.01) << "the transition from level flight is kept";
}

// A runway target: a runway leg without a speed of its own gets 170 kt as a
// constraint, and the path ends on a 0.052 final of 8 nm at that speed, over
// the last legs; a lower speed of its own is kept and flown.
TEST_F(DescentPathBackward, RunwayTargetEndsOnAnEightMileFinal) {
  struct Case {
    float ownSpeed;  // 0: none
    double finalSpeed;
  };
  for (const Case c : {Case{0.0f, 170.0}, Case{150.0f, 150.0}}) {
    SCOPED_TRACE(c.ownSpeed);
    ClearRoute(route_);
    RouteBuilder b(route_, 50.0, 8.0, 270.0);
    for (int i = 0; i < 6; ++i) b.Leg(("L" + std::to_string(i)).c_str(), 25);
    b.Leg("FAF", 5);
    RouteLeg& runway = b.Leg("RW27L", 5);
    b.Finish();
    ConstrainAltitude(runway, ALT_AT, 400);
    runway.constraintFlags = NO_CONSTRAINT & 0xFFFF0000u;  // altitude constrained, speed predicted
    runway.speed = 0.0f;
    if (c.ownSpeed > 0.0f) ConstrainSpeed(runway, c.ownSpeed);
    Build(35000, 400, &runway);
    const int n = CheckInvariants();
    EXPECT_EQ(runway.speed, c.ownSpeed > 0.0f ? c.ownSpeed : 170.0f);
    if (c.ownSpeed == 0.0f) { EXPECT_EQ(runway.constraintFlags, 0u); }
    EXPECT_EQ(path_.altitude[n], 400);
    double onFinal = 0.0;
    int i = n - 1;
    for (; i >= 0 && path_.gradient[i] == 0.052; --i) {
      EXPECT_EQ(path_.speed[i], c.finalSpeed);
      onFinal += path_.segmentLength[i];
    }
    EXPECT_NEAR(onFinal, 8.0, 1e-9);
    EXPECT_NEAR(path_.altitude[i + 1], 400 + 8.0 * 316.16, 2.0);  // each point's altitude truncated
    EXPECT_EQ(path_.speed[i], 240.0);
  }
}

// A target at the first leg with no leg before it: the path goes on up over
// the length of the profile from the top until it meets the transition.
TEST_F(DescentPathBackward, WithoutLegsBeforeTheTargetTheProfileLengthCarriesOn) {
  RouteBuilder b(route_, 50.0, 8.0, 270.0);
  RouteLeg& target = b.Leg("TGT", 20);
  b.Leg("AFTER", 20);
  b.Finish();
  ConstrainAltitude(target, ALT_AT, 8000);
  const Out out = Build(35000, 8000, &target);
  const int n = CheckInvariants();
  EXPECT_EQ(path_.altitude[0], 35000);
  EXPECT_EQ(path_.altitude[n], 8000);
  EXPECT_GT(out.distance, 60.0);  // some 27000 ft at 2-4 nm per 1000 ft
  EXPECT_LT(out.distance, 110.0);
  // Up to the crossover in 1000-ft steps at the descent CAS, above it in
  // 1.15-nm Mach steps, meeting the transition's 0.01 steps.
  int cas = 0, mach = 0;
  for (int i = 0; i < n; ++i) {
    cas += path_.speed[i] == 300.0 && path_.altitude[i] - path_.altitude[i + 1] == 1000;
    mach += path_.speed[i] < 1.0 && std::fabs(path_.segmentLength[i] - 1.15) < 1e-9;
  }
  EXPECT_GE(cas, 10);
  EXPECT_GE(mach, 3);
  EXPECT_EQ(path_.gradient[0], 0.01);
}

// Idle thrust beating drag floors the gradient: built back in 2.15-nm steps the
// path would need some 500 points. The backward part closes with one idle
// segment to the transition, the path stays within the buffer, element 250
// stays a terminator, and it still ends at the target.
TEST_F(DescentPathBackward, PathBuiltBackThatWouldOverflowClosesWithOneSegment) {
  model_.staticThrust *= 20;
  RouteBuilder b(route_, 50.0, 8.0, 270.0);
  for (int i = 0; i < 20; ++i) b.Leg(("L" + std::to_string(i)).c_str(), 100, LEG_AIRWAY);
  RouteLeg& target = b.Leg("TGT", 20);
  b.Finish();
  ConstrainAltitude(target, ALT_AT, 2000);
  const Out out = Build(35000, 2000, &target);
  const int n = CheckInvariants();
  EXPECT_LE(n, kDescentPathLastPoint);
  EXPECT_EQ(path_.distanceAlongPath[250], 0.0);
  EXPECT_EQ(path_.altitude[250], 0);
  EXPECT_EQ(path_.altitude[0], 35000);
  EXPECT_EQ(path_.altitude[n], 2000);
  EXPECT_TRUE(std::isfinite(out.distance) && std::isfinite(out.time));
  // The closing segment at the floored gradient reaches the top of the path.
  EXPECT_EQ(path_.gradient[0], kMinIdleGradient);
  EXPECT_GT(path_.segmentLength[0], 50.0);
  EXPECT_NEAR(path_.segmentLength[0], (path_.altitude[0] - path_.altitude[1]) / (kMinIdleGradient * 6080), 1e-6);
}

// The runway reached after the target used to keep whatever speed it had: a
// runway leg without a speed, or one above 170 kt, now gets 170 kt; a lower
// one is kept.
TEST_F(DescentPathBackward, RunwayAfterTheTargetGets170) {
  struct Case {
    float speed;
    bool constrained;
    float expected;
  };
  const Case cases[] = {{0.0f, false, 170.0f}, {200.0f, true, 170.0f}, {150.0f, true, 150.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    ClearRoute(route_);
    RouteBuilder b(route_, 50.0, 8.0, 270.0);
    b.Leg("L0", 30);
    auto [target, runway] = LayOutLegs(b, {{"TGT", 40, ALT_AT, 8000}, {"RW27L", 5, ALT_AT, 400}});
    runway.speed = c.speed;
    if (c.constrained) ConstrainSpeed(runway, c.speed);
    Build(35000, 8000, &target);
    const int n = CheckInvariants();
    EXPECT_EQ(runway.speed, c.expected);
    EXPECT_EQ(path_.altitude[n], 400);
    EXPECT_EQ(path_.speed[n - 1], c.expected);
  }
}

// A straight segment after the target extended over an ABOVE constraint used
// to drop the speed constraints of the legs it passed (the ABOVE leg's own and
// those beyond it): each now slows the path so it is reached at its leg, and
// holds it on from there.
TEST_F(DescentPathBackward, SpeedConstraintsInsideAnExtendedSegmentAreFlown) {
  m_.perfAct.descentTransitionAltitude = 0;  // 300 kt all the way down
  RouteBuilder b(route_, 50.0, 8.0, 270.0);
  b.Leg("L0", 30);
  auto [target, above, between, low] = LayOutLegs(b, {{"TGT", 30, ALT_AT, 14000},
                                                      {"ABV", 20, ALT_ABOVE, 9000, 260},
                                                      {"BTW", 20, kNoAltitudeConstraint, 0, 240},
                                                      {"LOW", 20, ALT_AT, 6000}});
  Build(35000, 14000, &target);
  const int n = CheckInvariants();
  int t = 1;
  while (t < n && path_.altitude[t] != 14000) ++t;
  ASSERT_LT(t, n);
  const double total = target.distance + above.distance + between.distance;
  const double w = 8000.0 / (total * 6080.0);
  EXPECT_EQ(path_.altitude[n], 6000);
  EXPECT_NEAR(path_.distanceAlongPath[n - 1] - path_.distanceAlongPath[t - 1], total, 1e-6);
  struct Change {
    double speed, reachedAt;  // nm from the target
  };
  const Change changes[] = {{260, target.distance}, {240, target.distance + above.distance}};
  // Each slows over one segment and holds its speed on from a point at its leg.
  ASSERT_EQ(n - t, 5);
  double from = 300;
  for (int k = 0; k < 2; ++k) {
    const int i = t + 1 + 2 * k;
    SCOPED_TRACE(i);
    EXPECT_EQ(path_.speed[i + 1], changes[k].speed);
    EXPECT_NEAR(path_.distanceAlongPath[i] - path_.distanceAlongPath[t - 1], changes[k].reachedAt, 1e-6);
    EXPECT_EQ(path_.speed[i], changes[k].speed);
    EXPECT_NEAR(path_.gradient[i], w, 1e-9);
    const double place = changes[k].reachedAt;
    const double dec =
        DecelerationDistance(300, 14000 - w * place * 6080, from, changes[k].speed, w, &systems_) + kSpeedLawMarginNm;
    EXPECT_NEAR(path_.distanceAlongPath[i - 1] - path_.distanceAlongPath[t - 1], place - dec, 1e-6);
    from = changes[k].speed;
  }
}

// A drag so high that the transition from level flight would steepen by 0.01
// for some 140 points used to take the path thousands of feet below the
// ground before its idle descent began: the transition now stops at the
// bottom, with and without a target, and the path ends there.
TEST_F(DescentPathBackward, SteepTransitionStopsAtTheBottom) {
  model_.cdZeroLift *= 60;
  ASSERT_GT(-IdleDescentGradient(m_.perfAct, 300, 25000, &systems_), 1.4);  // below the crossover: no Mach stretch
  RouteBuilder b(route_, 50.0, 8.0, 270.0);
  for (int i = 0; i < 4; ++i) b.Leg(("L" + std::to_string(i)).c_str(), 25);
  RouteLeg& target = b.Leg("TGT", 20);
  b.Finish();
  ConstrainAltitude(target, ALT_AT, 6000);
  for (RouteLeg* to : {static_cast<RouteLeg*>(nullptr), &target}) {
    SCOPED_TRACE(to == nullptr ? "no target" : "target");
    const int32_t bottom = to == nullptr ? 400 : 6000;
    const Out out = Build(25000, bottom, to);
    const int n = CheckInvariants();
    EXPECT_EQ(path_.altitude[0], 25000);
    EXPECT_EQ(path_.altitude[n], bottom);
    EXPECT_LT(n, 128);
    EXPECT_TRUE(std::isfinite(out.distance) && std::isfinite(out.time));
  }
}

}  // namespace

namespace {

// Fault: each stretch was given the wind along the course its upper leg runs
// on to the next one, so the stretch into a turn took the wind of the leg after
// it: into a headwind it was built as shallow as in the crosswind after the
// turn (and before a turn the other way, twice as steep as idle with the
// speedbrake could follow). Flown on the course of the leg it starts at, the
// stretch into the turn is as steep as the headwind legs before it.
TEST_F(DescentPathBackward, TheStretchIntoATurnTakesTheWindOfItsOwnCourse) {
  RouteBuilder west(route_, 50.0, 8.0, 270.0);
  for (int i = 0; i < 4; ++i) west.Leg(("W" + std::to_string(i)).c_str(), 25);
  RouteLeg& turn = west.Leg("TURN", 25);
  RouteLeg& target = SouthToAt4000InAWestWind(turn);
  Build(20000, 4000, &target);
  const int n = CheckInvariants();
  // TURN's point: 15 nm before the target, within the sphere against the
  // builder's plane.
  int atTurn = -1;
  for (int i = 1; i < n; ++i)
    if (std::fabs(ToEnd(i, n) - 15.0) < 0.01) atTurn = i;
  ASSERT_GT(atTurn, 1);
  // Segment i is stored at its upper point: atTurn - 1 runs down into TURN from
  // the west, atTurn on from TURN to the south, both at 240 kt.
  ASSERT_EQ(path_.speed[atTurn - 1], path_.speed[atTurn]);
  const double intoTurn = path_.gradient[atTurn - 1], afterTurn = path_.gradient[atTurn];
  // Ground gradients go as true airspeed over ground speed: about 275 kt true
  // at 240 kt, 195 kt over the ground into the wind and 263 kt across it, the
  // idle gradient itself changing little over the 2000 ft between them.
  EXPECT_GT(intoTurn / afterTurn, 1.2);
}

// A hold made at a fix leaves the fix in the route as a leg of no length
// before the hold, which carries the fix's constraints and its distance on to
// the next fix: the path built back over the two is the path without the hold,
// the legs before the fix flown on their own courses and winds and their
// speed constraints slowed for. Fault: the leg of no length was taken for the
// end of the route, so above the fix the path was the idle profile flown on
// the hold's course; a hold made at a fix of the descent moved the T/D about
// 3 nm, after it had been published.
TEST_F(DescentPathBackward, AHoldAtAFixLeavesThePathAsItWas) {
  struct Case {
    const char* what;
    float beforeFixKt, atFixKt;  // 0: no speed constraint
  };
  const Case cases[] = {{"winds alone", 0.0f, 0.0f}, {"speed constraints before the fix and at it", 250.0f, 220.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DescentPathBuffer withoutHold{};
    int withoutLast = 0;
    for (const bool hold : {false, true}) {
      ClearRoute(route_);
      RouteBuilder west(route_, 50.0, 8.0, 270.0);
      for (int i = 0; i < 6; ++i) west.Leg(("W" + std::to_string(i)).c_str(), 20);
      RouteLeg& slow = west.Leg("SLOW", 20);
      RouteLeg& fix = west.Leg("FIX", 20);
      if (c.beforeFixKt > 0.0f) ConstrainSpeed(slow, c.beforeFixKt);
      if (c.atFixKt > 0.0f) ConstrainSpeed(fix, c.atFixKt);
      if (hold) {
        RouteLeg& h = *NewLeg(route_, fix.lat, fix.lon, LEG_WAYPOINT, "FIX", route_.legCount + 1);
        h.isHold = 1;
        h.constraintFlags = fix.constraintFlags;
        h.speed = fix.speed;
      }
      // South from the fix, across the wind the legs before it fly into.
      RouteLeg& target = SouthToAt4000InAWestWind(fix);
      Build(25000, 4000, &target);
      const int n = CheckInvariants();
      if (!hold) {
        withoutHold = path_;
        withoutLast = n;
        continue;
      }
      // The constraints are on the path, slowed for on the way down.
      for (const float kt : {c.beforeFixKt, c.atFixKt}) {
        if (kt == 0.0f) continue;
        bool slowed = false;
        for (int i = 0; i <= n; ++i) slowed = slowed || path_.speed[i] == kt;
        EXPECT_TRUE(slowed) << kt;
      }
      EXPECT_EQ(n, withoutLast);
      for (int i = 0; i <= std::min(n, withoutLast); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(path_.altitude[i], withoutHold.altitude[i]);
        EXPECT_EQ(path_.speed[i], withoutHold.speed[i]);
        EXPECT_EQ(path_.gradient[i], withoutHold.gradient[i]);
        EXPECT_EQ(path_.segmentLength[i], withoutHold.segmentLength[i]);
      }
    }
  }
}

}  // namespace

namespace {

// The distance along the path from point `from` down to where it first reaches
// `altitude` (linear on the segment that crosses it); -1 when it never does.
double AlongDownTo(const DescentPathBuffer& p, int n, int from, double altitude) {
  double along = 0.0;
  for (int i = from; i < n; ++i) {
    if (p.altitude[i + 1] > altitude) {
      along += p.segmentLength[i];
      continue;
    }
    const double drop = p.altitude[i] - p.altitude[i + 1];
    return along + (drop > 0.0 ? p.segmentLength[i] * (p.altitude[i] - altitude) / drop : 0.0);
  }
  return -1.0;
}

// Fault: a fix's 220-kt constraint a few hundred feet under 10000 ft; its
// slowing (from the 240 kt below 10000 ft, plus the autothrottle's mile) rose
// over 10000 ft, so the path went on up at the schedule's 300 kt with no
// slowing to the 240-kt restriction: the aircraft met 10000 ft some 60 kt fast
// and levelled there to slow, far above the path. Wherever the fix lies below
// 10000 ft, the path slows from 300 kt to the restriction's 240 first, over
// the whole distance idle on 0.025 needs, and that slowing starts above 10000 ft.
TEST_F(DescentPathBackward, ARestrictionJustAboveAConstrainedFixIsStillSlowedFor) {
  int fixesJustBelow = 0;
  for (double toTarget = 10.0; toTarget <= 15.0; toTarget += 0.1) {
    SCOPED_TRACE(toTarget);
    ClearRoute(route_);
    const SlowThenTarget legs = SlowLegBeforeTheTarget(6000, 8, toTarget);
    ConstrainSpeed(*legs.slow, 220);
    Build(18000, 6000, legs.target);
    const int n = CheckInvariants();
    int atFix = -1;
    for (int i = 1; i < n; ++i)
      if (std::fabs(ToEnd(i, n) - toTarget) < 0.01) atFix = i;
    ASSERT_GT(atFix, 0);
    if (path_.altitude[atFix] < 10000 && path_.altitude[atFix] > 9500) ++fixesJustBelow;
    int slowing = -1;
    for (int i = 1; i < n && slowing < 0; ++i)
      if (path_.speed[i] < 300.0) slowing = i;
    ASSERT_GT(slowing, 0);
    EXPECT_EQ(path_.speed[slowing], 240.0) << "the first slowing is the restriction's";
    EXPECT_GT(path_.altitude[slowing], 10000);
    EXPECT_GE(AlongDownTo(path_, n, slowing, 10000.0),
              DecelerationDistance(300, 10000, 300, 240, 0.025, &systems_) - 1e-6);
    EXPECT_EQ(path_.speed[atFix - 1], 220.0) << "the fix is reached at its own speed";
  }
  EXPECT_GE(fixesJustBelow, 5) << "the table must put the fix just below 10000 ft";
}

// Fault: into a headwind that grows with height, 0.025 over the ground (the
// air's 0.025 times the wind's ratio) is steeper than idle can slow on when
// read as the air's own gradient: the slowing to the restriction came out as
// the distance's lower clamp of a mile, and the aircraft met 10000 ft tens of
// knots fast. Flown on the path the aircraft slows as through the air on
// 0.025: the slowing loses at least the height that slowing takes, whatever
// the wind.
TEST_F(DescentPathBackward, TheSlowingIntoAStrongHeadwindLosesTheHeightTheAirNeeds) {
  for (int32_t windAt15000 : {0, 60, 120, 160, 200}) {
    SCOPED_TRACE(windAt15000);
    ClearRoute(route_);
    RouteLeg& target = LegsWestToAt6000(8, 25, 20);
    // From the west, calm at 5000 ft and growing with height: a headwind on
    // every westbound leg.
    WindFromTheWest(5000, 0, 15000, windAt15000);
    Build(18000, 6000, &target);
    const int n = CheckInvariants();
    const int at = PointAtAltitude(10000, n);
    ASSERT_GT(at, 0);
    double height = 0.0;
    int above = at - 1;
    for (; above > 0 && path_.speed[above] == 240.0; --above)
      height += path_.segmentLength[above] * path_.gradient[above] * 6080.0;
    EXPECT_EQ(path_.speed[above], 300.0);
    EXPECT_GE(height, DecelerationDistance(300, 10000, 300, 240, 0.025, &systems_) * 0.025 * 6080.0 - 1.0);
    // The shear term gives at most the strongest forecast wind: from 160 kt on
    // the ground gradient is one idle cannot slow on.
    if (windAt15000 >= 160) {
      EXPECT_FALSE(IdleSlowsOnGradient(300, 10000, 300, 240, path_.gradient[at - 1], &systems_))
          << "the strong winds must make the ground gradient one idle cannot slow on";
    }
  }
}

// Fault: HOLD AT a fix of the route puts the hold behind the fix, at its place
// (0 nm on) and with its constraints; built back over the legs, that 0 nm was
// taken for a leg without a distance and the idle profile's whole length stood
// in for it, so the path reached the top before the fix: the fix's 220 kt and
// every constraint before it never reached the path (the aircraft crossed a
// 220-kt fix at the 230 kt of the hold). With the hold behind its fix the path
// is the one built without it, wherever the speed constraint is.
TEST_F(DescentPathBackward, AHoldBehindItsFixLeavesThePathAsItWas) {
  struct Case {
    const char* what;
    const char* slow;  // the leg with the 220-kt constraint
    int16_t kind;      // the fix's altitude constraint
    int32_t altitude;  // 0 = none
  };
  const Case cases[] = {
      {"220 kt at the hold's fix", "FIX", ALT_AT, 0},
      {"220 kt / 9000B at the hold's fix", "FIX", ALT_BELOW, 9000},
      {"220 kt / 11000A at the hold's fix", "FIX", ALT_ABOVE, 11000},
      {"220 kt at a fix after the hold", "NEXT", ALT_AT, 0},
      {"220 kt at a fix before the hold's", "L5", ALT_AT, 0},
  };
  // L0..L5 25 nm apart westward, FIX 20 nm on, NEXT 12 nm after it and TGT
  // (AT 6000) 14 nm further; the hold at FIX when `hold`.
  auto build = [&](const Case& c, bool hold) {
    ClearRoute(route_);
    RouteBuilder b(route_, 50.0, 8.0, 270.0);
    for (int i = 0; i < 6; ++i) b.Leg(("L" + std::to_string(i)).c_str(), 25);
    RouteLeg& fix = b.Leg("FIX", 20);
    RouteLeg* holdLeg = hold ? &b.Leg("FIX", 0) : nullptr;
    b.Leg("NEXT", 12);
    RouteLeg& target = b.Leg("TGT", 14);
    b.Leg("AFTER", 10);
    b.Finish();
    ConstrainAltitude(target, ALT_AT, 6000);
    if (c.altitude != 0) ConstrainAltitude(fix, c.kind, c.altitude);
    for (RouteLeg* leg = FirstLeg(route_.legs); leg != nullptr; leg = leg->next)
      if (std::string(leg->name) == c.slow && leg != holdLeg) ConstrainSpeed(*leg, 220);
    if (holdLeg != nullptr) {
      // As HOLD AT makes it: the fix's constraints copied to the hold.
      holdLeg->isHold = 1;
      holdLeg->holdLegTime = 1.0f;
      holdLeg->altitude = fix.altitude;
      holdLeg->altitudeAbove = fix.altitudeAbove;
      holdLeg->altitudeKind = fix.altitudeKind;
      holdLeg->constraintFlags = fix.constraintFlags;
      holdLeg->speed = fix.speed;
    }
    return Build(24000, 6000, &target);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Out without = build(c, false);
    const int n = CheckInvariants();
    const DescentPathBuffer alone = path_;
    // The table's cases all slow the path to 220 kt on the way to the target.
    int slowed = 0;
    for (int i = 0; i < n; ++i) slowed += path_.speed[i] == 220.0;
    ASSERT_GT(slowed, 0);

    const Out with = build(c, true);
    EXPECT_EQ(CheckInvariants(), n);
    EXPECT_DOUBLE_EQ(with.distance, without.distance);
    for (int i = 0; i <= n; ++i) {
      EXPECT_EQ(path_.altitude[i], alone.altitude[i]) << "point " << i;
      EXPECT_EQ(path_.speed[i], alone.speed[i]) << "point " << i;
      EXPECT_DOUBLE_EQ(path_.segmentLength[i], alone.segmentLength[i]) << "point " << i;
    }
  }
}

// A direct-to's FROM leg records the speed flown when the crew made it, often
// below the schedule (just out of a hold). It is no constraint: whatever it
// holds, the path is the one built with none recorded, flies the schedule down
// to the fix flown to and slows there to that fix's 250 kt constraint on
// 0.025 from the schedule's 300 kt.
TEST_F(DescentPathBackward, TheSpeedADirectToRecordedIsNoConstraint) {
  RouteBuilder b(route_, 50.0, 8.0, 270.0);
  auto [slow, target, after] = LayOutLegs(
      b, {{"SLOW", 8, kNoAltitudeConstraint, 0, 250}, {"TGT", 20, ALT_AT, 6000}, {"AFTER", 10}});
  m_.perfAct.descentRestrictionAltitude = m_.perfAct.descentTransitionAltitude = 0;  // the constraint alone
  const int32_t top = 14000;
  ASSERT_EQ(DescentTargetSpeed(m_.perfAct, top), 300.0);
  auto build = [&](float recorded) {
    RouteLeg& from = route_.fromLeg;
    from = RouteLeg{};
    std::memcpy(from.name, DIRECT_TO_FROM_NAME, sizeof DIRECT_TO_FROM_NAME);
    from.legNumber = 1;
    from.lat = 50.0;
    from.lon = 8.1;
    from.altitude = top;
    from.speed = recorded;
    Build(top, 6000, &target);
  };
  build(0.0f);
  const int n = CheckInvariants();
  const DescentPathBuffer none = path_;
  const int atSlow = PointAt(slow.distance, n);
  ASSERT_GT(atSlow, 1);
  EXPECT_EQ(path_.speed[0], 300.0);
  EXPECT_EQ(path_.speed[atSlow - 1], 250.0);
  EXPECT_EQ(path_.gradient[atSlow - 1], 0.025);
  EXPECT_EQ(path_.speed[atSlow - 2], 300.0) << "the schedule down to the slowing";

  for (float recorded : {180.0f, 245.0f, 248.3f, 320.0f}) {
    SCOPED_TRACE(recorded);
    build(recorded);
    ASSERT_EQ(CheckInvariants(), n);
    for (int i = 0; i <= n; ++i) {
      EXPECT_EQ(path_.altitude[i], none.altitude[i]) << "point " << i;
      EXPECT_EQ(path_.speed[i], none.speed[i]) << "point " << i;
      EXPECT_DOUBLE_EQ(path_.segmentLength[i], none.segmentLength[i]) << "point " << i;
    }
  }
}

}  // namespace
