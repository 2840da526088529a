// The descent path on the sample aircraft: its shape without a target, the
// restriction deceleration, the final approach variants, the Mach stretch,
// and the invariants every reader relies on after each build.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <string>

#include "fmcore/guidance/descent_path.h"
#include "fmcore/guidance/segment_predictions.h"
#include "fmcore/guidance/speed_schedules.h"
#include "tests/fmcore_guidance/descent_path_fixture.h"
#include "tests/fmcore_guidance/route_fixture.h"

namespace {

TEST_F(DescentPath, WithoutTargetTransitionMachIdleDecelerationAndFinal) {
  m_.perfAct.descentTransitionAltitude = 0;  // no restrictions
  m_.perfAct.descentTransitionSpeed = 0;
  const Out out = Build(35000, 400);
  const int n = CheckInvariants();
  EXPECT_EQ(path_.altitude[0], 35000);
  EXPECT_EQ(path_.altitude[n], 400);

  // Transition: 4-second segments at 0.01, 0.02, ... up to the idle gradient.
  const double gt = -IdleDescentGradient(m_.perfAct, 300, 35000, &systems_);
  int k = 0;
  for (; path_.gradient[k] < gt - 1e-12; ++k) {
    EXPECT_NEAR(path_.gradient[k], 0.01 * (k + 1), 1e-12) << k;
    EXPECT_NEAR(path_.segmentLength[k], GroundSpeedAtAltitude(path_.speed[k], path_.altitude[k], nullptr) / 900.0,
                1e-9);
  }
  EXPECT_GE(k, 3);
  // Mach segments of 1000 ft, then the schedule's CAS below the crossover.
  int mach = 0;
  for (int i = k + 1; i < n && path_.speed[i] < 1.0; ++i, ++mach)
    if (path_.speed[i + 1] < 1.0) { EXPECT_EQ(path_.altitude[i] - path_.altitude[i + 1], 1000) << i; }
  EXPECT_GE(mach, 2);
  EXPECT_EQ(path_.speed[k + 1 + mach], 300.0);

  // Deceleration on 0.025 to 170 kt ending 2500 ft above the bottom, then the final.
  EXPECT_EQ(path_.gradient[n - 2], 0.025);
  EXPECT_EQ(path_.speed[n - 2], 170.0);
  EXPECT_EQ(path_.altitude[n - 1], 2900);
  EXPECT_EQ(path_.gradient[n - 1], 0.052);
  EXPECT_EQ(path_.segmentLength[n - 1], 7.907388663967612);
  EXPECT_NEAR(path_.altitude[n - 2] - 2900, path_.segmentLength[n - 2] * 6080 * 0.025, 1.0);

  // The outputs cover the whole path; fuel at 1100 lb an hour.
  EXPECT_NEAR(out.distance, path_.distanceAlongPath[n - 1], 1e-9);
  EXPECT_NEAR(out.fuel, -1.1 * out.time, 1e-12);
  EXPECT_GT(out.distance / 34.6, 2.0);  // some 2-4 nm per 1000 ft
  EXPECT_LT(out.distance / 34.6, 4.0);
  EXPECT_GT(out.time, 0.2);
  EXPECT_LT(out.time, 0.6);
}

TEST_F(DescentPath, SecondBuildCarriesTheFirstGradientIn) {
  Build(35000, 400);
  const double firstGradient1 = path_.gradient[1];
  Build(31000, 0, nullptr, 250);
  EXPECT_EQ(path_.gradientIn[0], firstGradient1);
  CheckInvariants();
}

TEST_F(DescentPath, RestrictionDeceleratesToItsSpeedAtItsAltitude) {
  // Defaults: 300 kt / M.80 with 240 kt at 10000 ft.
  Build(35000, 400);
  const int n = CheckInvariants();
  int at = -1;
  for (int i = 1; i < n; ++i)
    if (path_.altitude[i] == 10000) at = i;
  ASSERT_GT(at, 1);
  EXPECT_EQ(path_.speed[at - 1], 240.0);
  EXPECT_EQ(path_.gradient[at - 1], 0.025);
  EXPECT_EQ(path_.speed[at - 2], 300.0);
  EXPECT_NEAR(path_.altitude[at - 1] - 10000, path_.segmentLength[at - 1] * 6080 * 0.025, 1.0);
}

// Without a route to build back over, the profile from the top is the path to
// a runway target.
TEST_F(DescentPath, RunwayFinalFromTheRxFixOrTheStandardGlidePath) {
  RouteBuilder b(route_, 50.0, 8.0, 270.0);
  b.Leg("ALPHA", 20);
  RouteLeg& rx = b.Leg("RX27", 15);
  RouteLeg& runway = b.Leg("RW27L", 5);
  b.Finish();
  runway.altitude = 400;
  Build(35000, 400, &runway, 300, false);
  int n = CheckInvariants();
  EXPECT_EQ(path_.gradient[n - 1], 0.052);
  EXPECT_EQ(path_.segmentLength[n - 1], rx.distance);
  EXPECT_EQ(path_.altitude[n - 1], static_cast<int32_t>(rx.distance * 316.16 + 400));

  std::strcpy(rx.name, "ALPHB");
  Build(35000, 400, &runway, 300, false);
  n = CheckInvariants();
  EXPECT_EQ(path_.segmentLength[n - 1], 7.907388663967612);
  EXPECT_EQ(path_.altitude[n - 1], 2900);
}

TEST_F(DescentPath, TargetSpeedConstraintDeceleratesBeforeTheTarget) {
  RouteBuilder b(route_, 50.0, 8.0, 270.0);
  RouteLeg& target = b.Leg("CAPPA", 20);
  b.Finish();
  ConstrainAltitude(target, ALT_AT, 6000);
  ConstrainSpeed(target, 210);
  Build(35000, 6000, &target);
  const int n = CheckInvariants();
  EXPECT_EQ(path_.altitude[n], 6000);
  EXPECT_EQ(path_.speed[n - 1], 210.0);
  EXPECT_EQ(path_.gradient[n - 1], 0.025);
}

// 200 legs of 300 nm with an altitude constraint on every leg and speed
// constraints between, and a Mach schedule all the way down (the path from the
// first leg up to the top in 1.15-nm Mach steps): more points than the buffer
// holds. The path stays within its points and closes with one segment to the
// last constraint.
TEST_F(DescentPath, WorstCaseRouteStaysWithinTheBuffer) {
  RouteBuilder b(route_, 10.0, 8.0, 270.0);
  for (int i = 1; i <= 200; ++i) {
    RouteLeg& leg = b.Leg(("L" + std::to_string(i)).c_str(), 300, LEG_AIRWAY);
    ConstrainAltitude(leg, ALT_AT, i == 1 ? 1000 : std::max(0, 990 - 5 * i));
    if (i % 2 == 0) ConstrainSpeed(leg, 230.0f + i % 12);
  }
  b.Finish();
  RouteLeg* target = FindLeg(route_.legs, 1);
  m_.perfAct.descentCas = 999;
  m_.perfAct.descentTransitionAltitude = 0;
  const Out out = Build(41000, target->altitude, target);
  const int n = CheckInvariants();
  EXPECT_EQ(n, kDescentPathLastPoint);
  EXPECT_EQ(path_.distanceAlongPath[250], 0.0);
  EXPECT_EQ(path_.altitude[n], FindLeg(route_.legs, 200)->altitude);
  EXPECT_TRUE(std::isfinite(out.distance) && std::isfinite(out.time));
}

// 200 legs of 300 nm, each with a constraint: an altitude constraint every
// thirteenth leg and twelve ever slower speed constraints between. Every
// group slows at its first ten; the path stays within the buffer and ends at
// the last constraint.
TEST_F(DescentPath, WorstCaseSpeedConstraintsBetweenAltitudeConstraintsStayWithinTheBuffer) {
  RouteBuilder b(route_, 10.0, 8.0, 270.0);
  for (int i = 1; i <= 200; ++i) {
    RouteLeg& leg = b.Leg(("L" + std::to_string(i)).c_str(), 300, LEG_AIRWAY);
    if (i % 13 == 1 || i == 200)
      ConstrainAltitude(leg, ALT_AT, 30000 - 140 * i);
    else
      ConstrainSpeed(leg, 290.0f - i);
  }
  b.Finish();
  RouteLeg* target = FindLeg(route_.legs, 1);
  const Out out = Build(41000, target->altitude, target);
  const int n = CheckInvariants();
  EXPECT_EQ(path_.distanceAlongPath[250], 0.0);
  EXPECT_EQ(path_.altitude[n], 30000 - 140 * 200);
  EXPECT_TRUE(std::isfinite(out.distance) && std::isfinite(out.time));
  const double* first = path_.speed;
  for (const double kept : {288.0, 279.0, 275.0, 266.0}) EXPECT_NE(std::find(first, first + n, kept), first + n) << kept;
  for (const double dropped : {278.0, 265.0}) EXPECT_EQ(std::find(first, first + n, dropped), first + n) << dropped;
}

// After the target the path runs straight from constraint to constraint; an
// ABOVE constraint that the line to the next constraint clears adds no point.
TEST_F(DescentPath, AfterTheTargetStraightSegmentsOverConstraintsTheyMeet) {
  RouteBuilder b(route_, 50.0, 8.0, 270.0);
  auto [target, above, low] =
      LayOutLegs(b, {{"TGT", 30, ALT_AT, 10000}, {"ABV", 20, ALT_ABOVE, 7000}, {"LOW", 40, ALT_ABOVE, 4000}});
  Build(35000, 10000, &target);
  int n = CheckInvariants();
  EXPECT_EQ(path_.altitude[n - 1], 10000);
  EXPECT_EQ(path_.altitude[n], 4000);
  EXPECT_NEAR(path_.segmentLength[n - 1], above.distance + target.distance, 1e-6);
  EXPECT_NEAR(path_.gradient[n - 1], 6000.0 / ((above.distance + target.distance) * 6080.0), 1e-9);

  // Above the line at the ABOVE leg: the segment ends there.
  ConstrainAltitude(above, ALT_ABOVE, 9500);
  Build(35000, 10000, &target);
  n = CheckInvariants();
  EXPECT_EQ(path_.altitude[n - 1], 9500);
  EXPECT_EQ(path_.altitude[n], 4000);

  // An AT constraint after it is tested as any other: the line to it would
  // pass under the ABOVE leg, so the segment ends there too; one the line
  // clears adds no point.
  ConstrainAltitude(low, ALT_AT, 4000);
  ConstrainAltitude(above, ALT_ABOVE, 9500);
  Build(35000, 10000, &target);
  n = CheckInvariants();
  EXPECT_EQ(path_.altitude[n - 1], 9500);
  EXPECT_EQ(path_.altitude[n], 4000);
  ConstrainAltitude(above, ALT_ABOVE, 7000);
  Build(35000, 10000, &target);
  n = CheckInvariants();
  EXPECT_EQ(path_.altitude[n - 1], 10000);
  EXPECT_EQ(path_.altitude[n], 4000);
}

// The segment goes on over an AT OR BELOW the line to the next constraint
// passes under, and over an AT OR ABOVE after it the line still clears; the
// line on to a third constraint must still pass under the AT OR BELOW too.
// Fault: only the last constraint gone over was tested, and the line to an
// AT 2000 ft beyond an AT OR ABOVE ran 430 ft over the AT OR BELOW 5000 ft
// before it (generated flight 394, PUYAL 5000B between TUMWA 9000 and MAPLL
// 3000A). Now the segment ends at the AT OR ABOVE.
TEST_F(DescentPath, AfterTheTargetTheLineStaysUnderEveryBelowConstraintGoneOver) {
  RouteBuilder b(route_, 50.0, 8.0, 270.0);
  auto [target, below, above, low] = LayOutLegs(b, {{"TGT", 30, ALT_AT, 10000},
                                                     {"BLW", 20, ALT_BELOW, 6000},
                                                     {"ABV", 9, ALT_ABOVE, 4000},
                                                     {"LOW", 20, ALT_AT, 3000}});
  Build(35000, 10000, &target);
  const int n = CheckInvariants();
  EXPECT_EQ(path_.altitude[n], 3000);
  EXPECT_EQ(path_.altitude[n - 1], 4000);
  ASSERT_EQ(path_.altitude[n - 2], 10000);
  const double atBelow = 10000.0 - path_.gradient[n - 2] * target.distance * 6080.0;
  EXPECT_LE(atBelow, 6000.0);
}

// A straight segment after the target that passes the 240 kt / 10000 ft
// restriction used to fly through it at the schedule's speed: it now slows at
// 6 kt per nm on its own gradient and is at 240 kt when it reaches 10000 ft,
// with all but the last 0.1 nm used when the room is short, and at once when
// even that is not there.
TEST_F(DescentPath, AfterTheTargetSegmentSlowsToTheRestrictionOnItsWay) {
  struct Case {
    int32_t target;
    double before, dec;  // nm flown at 300 kt, nm decelerating
  };
  RouteBuilder b(route_, 50.0, 8.0, 270.0);
  RouteLeg& target = b.Leg("TGT", 30);
  RouteLeg& low = b.Leg("LOW", 40);
  b.Finish();
  const double along = target.distance;  // a leg's distance is to the next leg
  ASSERT_NEAR(along, 40.0, 0.01);
  auto z = [&](int32_t alt) { return (alt - 10000.0) / ((alt - 4000.0) / along); };
  const Case cases[] = {
      {14000, z(14000) - 10.0, 10.0},  // room for the whole (300 - 240) / 6 nm
      {10500, 0.1, z(10500) - 0.1},    // short: all but the last 0.1 nm
      {10010, 0.0, 0.0},               // shorter than 0.1 nm: the point itself is at 240
  };
  ConstrainAltitude(low, ALT_AT, 4000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    ConstrainAltitude(target, ALT_AT, c.target);
    Build(35000, c.target, &target);
    const int n = CheckInvariants();
    const double w = (c.target - 4000.0) / (target.distance * 6080.0);
    EXPECT_EQ(path_.altitude[n], 4000);
    EXPECT_EQ(path_.altitude[n - 1], 10000);
    EXPECT_EQ(path_.speed[n - 1], 240.0);
    EXPECT_NEAR(path_.segmentLength[n - 1], target.distance - z(c.target), 1e-6);
    int at = n - 2;  // the point the 240 kt stretch starts from
    if (c.dec > 0.0) {
      EXPECT_EQ(path_.speed[at], 240.0);
      EXPECT_NEAR(path_.segmentLength[at], c.dec, 1e-6);
      EXPECT_NEAR(path_.gradient[at], w, 1e-9);
      EXPECT_EQ(path_.altitude[at], static_cast<int32_t>(10000 + w * c.dec * 6080));
      --at;
      EXPECT_EQ(path_.speed[at], 300.0);
      EXPECT_NEAR(path_.segmentLength[at], c.before, 1e-6);
    } else {
      EXPECT_EQ(path_.speed[at], 240.0);
      EXPECT_NEAR(path_.segmentLength[at], z(c.target), 1e-6);
    }
    EXPECT_EQ(path_.altitude[at], c.target);
    EXPECT_NEAR(path_.gradient[at], w, 1e-9);
  }
}

// Idle's gradient flattens as the aircraft slows: a segment just under it at
// 240 kt can be steeper than it at 210 kt, and idle then stops slowing short
// of 210. Such a slowing to a fix's 210 kt on the segment after an AT fix is
// flown before that fix, the segment entered at 210 kt; on a segment shallower
// than idle at both speeds it stays on the segment itself. Fault: only the
// gradient at the speed slowed from was tested, and the slowing took the
// 1-nm lower clamp of a deceleration idle cannot make (generated flight 3513
// crossed MAPLL 210 at 220 kt after PUYAL 5000 was passed at 241 kt).
TEST_F(DescentPath, AfterTheTargetASlowingIdleStopsShortOfIsFlownBeforeTheFix) {
  struct Case {
    double share;     // where the segment lies from idle at 210 kt (0) to idle at 240 kt (1)
    double under;     // ft per ft under that: the last case's idle slows 30 kt well before SLOW
    double atTheFix;  // the path's speed at the AT fix
  };
  const Case cases[] = {{0.25, 0.0, 210.0}, {0.75, 0.0, 210.0}, {0.0, 0.025, 240.0}};
  FreshRouteUnderTheRestriction(240);
  RouteBuilder b(route_, 50.0, 8.0, 270.0);
  auto [target, fix, slow, low] = LayOutLegs(
      b, {{"TGT", 30, ALT_AT, 8000}, {"FIX", 8, ALT_AT, 5000}, {"SLOW", 6, kNoAltitudeConstraint, 0, 210}, {"LOW", 20}});
  const double room = fix.distance + slow.distance;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.share);
    // The segment's gradient read at SLOW's altitude, where its slowing ends.
    double g = 0.04, atSlow = 5000.0;
    for (int i = 0; i < 3; ++i) {
      atSlow = 5000.0 - g * fix.distance * 6080.0;
      const double g210 = -IdleDescentGradientAtSpeed(300, atSlow, 210, &systems_);
      const double g240 = -IdleDescentGradientAtSpeed(300, atSlow, 240, &systems_);
      ASSERT_LT(g210, g240);
      g = g210 + c.share * (g240 - g210) - c.under;
    }
    const int32_t lowAltitude = static_cast<int32_t>(std::lround(5000.0 - g * room * 6080.0));
    ConstrainAltitude(low, ALT_AT, lowAltitude);
    Build(35000, 8000, &target);
    const int n = CheckInvariants();
    EXPECT_EQ(path_.altitude[n], lowAltitude);
    int at = n;
    while (at > 0 && path_.altitude[at] != 5000) --at;
    ASSERT_EQ(path_.altitude[at], 5000);
    EXPECT_EQ(path_.speed[at], c.atTheFix);
    double slowest = path_.speed[at];
    for (int i = at; i < n; ++i) slowest = std::min(slowest, static_cast<double>(path_.speed[i]));
    EXPECT_EQ(slowest, 210.0);  // reached by SLOW either way
  }
}

// On a segment after the target too steep for idle to slow the aircraft on,
// only drag slows it, by a fraction of a knot per nm where the path is nearly
// as steep as idle with the speedbrake: 6 kt per nm there planned a slowing the
// aircraft could only make by leaving the path (a generated flight went 303 ft
// above it at 10000 ft). The slowing to the restriction takes all the segment's
// room above 10000 ft; on a segment idle slows on it stays 6 kt per nm.
TEST_F(DescentPath, AfterTheTargetSlowingTooSteepForIdleTakesAllTheRoomAboveTheRestriction) {
  struct Case {
    int32_t target;
    double legNm;
    bool idleSlows;
  };
  const Case cases[] = {
      {20000, 25.0, false},  // 640 ft/nm
      {16000, 18.0, false},  // 667 ft/nm
      {14000, 40.0, true},   // 250 ft/nm: (300 - 240) / 6 = 10 nm
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    ClearRoute(route_);
    RouteBuilder b(route_, 50.0, 8.0, 270.0);
    auto [target, low] = LayOutLegs(b, {{"TGT", 30, ALT_AT, c.target}, {"LOW", c.legNm, ALT_AT, 4000}});
    const double w = (c.target - 4000.0) / (target.distance * 6080.0);
    const double z = (c.target - 10000.0) / (w * 6080.0);  // nm from the target down to 10000 ft
    ASSERT_EQ(IdleSlowsOnGradient(300, 10000, 300, 240, w, &systems_), c.idleSlows);
    Build(35000, c.target, &target);
    const int n = CheckInvariants();
    ASSERT_EQ(path_.altitude[n - 1], 10000);
    EXPECT_EQ(path_.speed[n - 1], 240.0);
    // The slowing: from 300 kt on the point before it to 240 kt at 10000 ft.
    EXPECT_EQ(path_.speed[n - 2], 240.0);
    EXPECT_EQ(path_.speed[n - 3], 300.0);
    EXPECT_NEAR(path_.gradient[n - 2], w, 1e-9);
    const double slowing = c.idleSlows ? 10.0 : z;
    EXPECT_NEAR(path_.segmentLength[n - 2], slowing, 1e-6);
    EXPECT_NEAR(path_.segmentLength[n - 3], std::max(z - slowing, 1e-6), 1e-6);
  }
}

// The speed constraints between two altitude constraints used to be taken as
// a lower speed for the whole segment: the path now keeps the schedule's
// speed and slows on the segment's gradient so each constrained speed is
// reached at its leg, and into the next constraint's own speed the same way
// (at 6 kt per nm it was too short by the idle slowing's 0.15 nm here, and a
// 220 kt AT fix after a stretch nearly as steep as idle was crossed at 224
// kt); each slowing begins a mile sooner for the autothrottle's last knots.
// A point at each leg holds its speed on from there: the slowing ends at the
// leg, not at the end of the segment.
TEST_F(DescentPath, AfterTheTargetSpeedConstraintsAreReachedAtTheirLegs) {
  m_.perfAct.descentTransitionAltitude = 0;  // no restriction: 300 kt all the way
  RouteBuilder b(route_, 50.0, 8.0, 270.0);
  auto [target, a, c, low] = LayOutLegs(b, {{"TGT", 30, ALT_AT, 14000},
                                             {"ALFA", 20, kNoAltitudeConstraint, 0, 280},
                                             {"CHAR", 20, kNoAltitudeConstraint, 0, 250},
                                             {"LOW", 20, ALT_AT, 6000, 230}});
  const double total = target.distance + a.distance + c.distance;
  const double w = 8000.0 / (total * 6080.0);
  Build(35000, 14000, &target);
  const int n = CheckInvariants();
  int t = 1;  // the point at the target that starts the segment
  while (t < n && path_.altitude[t] != 14000) ++t;
  ASSERT_EQ(path_.altitude[t], 14000);
  ASSERT_EQ(n - t, 6);
  EXPECT_EQ(path_.speed[t], 300.0);
  auto along = [&](int i) { return path_.distanceAlongPath[i - 1] - path_.distanceAlongPath[t - 1]; };
  struct Change {
    double speed, reachedAt;  // nm from the target
    bool endsTheSegment;      // LOW's own
  };
  const Change changes[] = {
      {280, target.distance, false}, {250, target.distance + a.distance, false}, {230, total, true}};
  double from = 300;
  int i = t + 1;
  for (const Change& change : changes) {
    SCOPED_TRACE(i);
    EXPECT_EQ(path_.speed[i], change.speed);
    EXPECT_NEAR(path_.gradient[i - 1], w, 1e-9);
    const double place = change.reachedAt;
    const double dec =
        kSpeedLawMarginNm + DecelerationDistance(300, 14000 - w * place * 6080, from, change.speed, w, &systems_);
    EXPECT_NEAR(along(i), place - dec, 1e-6);
    EXPECT_EQ(path_.altitude[i], static_cast<int32_t>(14000 - w * (place - dec) * 6080));
    if (!change.endsTheSegment) {
      ++i;  // at the leg: the speed held on
      EXPECT_EQ(path_.speed[i], change.speed);
      EXPECT_NEAR(along(i), place, 1e-6);
      EXPECT_NEAR(path_.gradient[i], w, 1e-9);
    }
    ++i;
    from = change.speed;
  }
  EXPECT_EQ(path_.altitude[n], 6000);
  EXPECT_NEAR(path_.distanceAlongPath[n - 1] - path_.distanceAlongPath[t - 1], total, 1e-6);
}

// More speed constraints between two altitude constraints than the route
// keeps: the first ten slow the path, the others add no point, and the
// slowest speed met holds from the next altitude constraint on.
TEST_F(DescentPath, AfterTheTargetOnlyTheFirstTenSpeedConstraintsAreKept) {
  m_.perfAct.descentTransitionAltitude = 0;
  RouteBuilder b(route_, 10.0, 8.0, 270.0);
  RouteLeg& target = b.Leg("TGT", 300, LEG_AIRWAY);
  ConstrainAltitude(target, ALT_AT, 30000);
  for (int i = 0; i < 12; ++i) ConstrainSpeed(b.Leg(("S" + std::to_string(i)).c_str(), 300, LEG_AIRWAY), 295.0f - 5 * i);
  RouteLeg& low = b.Leg("LOW", 300, LEG_AIRWAY);
  ConstrainAltitude(low, ALT_AT, 20000);
  RouteLeg& end = b.Leg("END", 300, LEG_AIRWAY);
  ConstrainAltitude(end, ALT_AT, 10000);
  b.Finish();
  const Out out = Build(35000, 30000, &target);
  const int n = CheckInvariants();
  EXPECT_TRUE(std::isfinite(out.distance) && std::isfinite(out.time));
  const double* first = path_.speed;
  const double* low20000 = first + n - 1;  // the point at LOW
  for (int i = 0; i < 10; ++i) EXPECT_NE(std::find(first, low20000, 295.0 - 5 * i), low20000) << i;
  EXPECT_EQ(std::find(first, low20000, 245.0), low20000);
  EXPECT_EQ(std::find(first, low20000, 240.0), low20000);
  EXPECT_EQ(path_.altitude[n - 1], 20000);
  EXPECT_EQ(path_.speed[n - 1], 240.0);
  EXPECT_EQ(path_.altitude[n], 10000);
}

// The path to a runway after the target used to reach it at the schedule's
// speed: it now slows to 170 kt on 0.025 ahead of the 0.052 final from
// 2500 ft, or at 6 kt per nm over an approach leg.
TEST_F(DescentPath, AfterTheTargetTheRunwayIsReachedAt170) {
  m_.perfAct.descentTransitionAltitude = 0;
  for (const int32_t kind : {LEG_WAYPOINT, LEG_APPROACH}) {
    SCOPED_TRACE(kind);
    ClearRoute(route_);
    RouteBuilder b(route_, 50.0, 8.0, 270.0);
    auto [target, runway] = LayOutLegs(b, {{"TGT", 30, ALT_AT, 8000, 0.0f, kind}, {"RW27L", 40, ALT_AT, 400}});
    Build(35000, 8000, &target);
    const int n = CheckInvariants();
    const double dec = (300.0 - 170.0) / 6.0;
    EXPECT_EQ(path_.altitude[n], 400);
    if (kind == LEG_APPROACH) {
      const double w = 7600.0 / (target.distance * 6080.0);
      EXPECT_EQ(path_.speed[n - 1], 170.0);
      EXPECT_NEAR(path_.segmentLength[n - 1], dec, 1e-6);
      EXPECT_NEAR(path_.gradient[n - 1], w, 1e-9);
      EXPECT_EQ(path_.speed[n - 2], 300.0);
      EXPECT_EQ(path_.altitude[n - 2], 8000);
    } else {
      EXPECT_EQ(path_.altitude[n - 1], 2900);
      EXPECT_EQ(path_.gradient[n - 1], 0.052);
      EXPECT_EQ(path_.segmentLength[n - 1], 7.907388663967612);
      EXPECT_EQ(path_.speed[n - 2], 170.0);
      EXPECT_EQ(path_.gradient[n - 2], 0.025);
      EXPECT_NEAR(path_.segmentLength[n - 2], dec, 1e-9);
      EXPECT_EQ(path_.altitude[n - 2], static_cast<int32_t>(2900 + dec * 6080 * 0.025));
      EXPECT_EQ(path_.altitude[n - 3], 8000);
      EXPECT_EQ(path_.speed[n - 3], 300.0);
    }
  }
}

TEST_F(DescentPath, TopAboveMachCeilingDescendsInOneSegmentTo36000) {
  Build(41000, 400);
  const int n = CheckInvariants();
  int above = -1;
  for (int i = 0; i < n; ++i)
    if (path_.altitude[i] > 36000 && path_.altitude[i + 1] == 36000) above = i;
  ASSERT_GE(above, 0);
  EXPECT_GT(path_.gradient[above], 0.01);
  EXPECT_NEAR(path_.segmentLength[above], (path_.altitude[above] - 36000) / (path_.gradient[above] * 6080), 1e-6);
}

// A descent CAS no Mach ever reaches used to keep the crossover search going
// below the ground for ever: the search stops at the bottom.
TEST_F(DescentPath, ScheduleOfMachAllTheWayDownEnds) {
  m_.perfAct.descentCas = 999;
  m_.perfAct.descentTransitionAltitude = 0;
  const Out out = Build(39000, 0);
  CheckInvariants();
  EXPECT_TRUE(std::isfinite(out.distance) && std::isfinite(out.time));
}

// The path floors a non-descending idle gradient: a light aircraft whose idle
// thrust beats its drag still gets a finite path.
TEST_F(DescentPath, GradientsAreFlooredWhenIdleThrustBeatsDrag) {
  model_.staticThrust *= 20;
  const Out out = Build(35000, 400);
  CheckInvariants();
  EXPECT_TRUE(std::isfinite(out.distance) && std::isfinite(out.time) && std::isfinite(out.fuel));
  EXPECT_GT(out.distance, 100.0);
}

TEST_F(DescentPath, NoBufferBuildsNothing) {
  systems_.descentPath = nullptr;
  const Out out = Build(35000, 400);
  EXPECT_EQ(out.distance, 0.0);
  EXPECT_EQ(out.time, 0.0);
  EXPECT_EQ(out.fuel, 0.0);
  EXPECT_EQ(path_.altitude[0], 0);
}

}  // namespace
