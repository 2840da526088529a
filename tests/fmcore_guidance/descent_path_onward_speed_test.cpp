// The descent path on from a target leg above the crossover altitude: the
// straight segment after it starts at the descent Mach, and the speeds it
// slows to (the descent page's restriction, a leg's speed constraint) are in
// knots.
#include <gtest/gtest.h>

#include <string>

#include "common/fmc/route_enums.h"
#include "fmcore/guidance/segment_predictions.h"
#include "tests/fmcore_guidance/descent_path_fixture.h"
#include "tests/fmcore_guidance/route_fixture.h"

namespace {

// Four 25-nm legs west, then the path's target TGT 12 nm on.
RouteLeg& WestToTheTarget(RouteBuilder& b) {
  for (int i = 0; i < 4; ++i) b.Leg(("L" + std::to_string(i)).c_str(), 25);
  return b.Leg("TGT", 12);
}

// The same wind at every height on every leg, from the east: behind an
// aircraft flying west.
void WindFromTheEast(RouteRecord& route, double kt) {
  for (RouteLeg* leg = FirstLeg(route.legs); leg != nullptr; leg = leg->next) {
    for (LegWind& w : leg->winds) w = LegWind{-1000, -1, 0, -2000, 0};
    leg->winds[0] = LegWind{0, static_cast<int32_t>(kt), 90, -2000, 0};
    leg->winds[1] = LegWind{40000, static_cast<int32_t>(kt), 90, -2000, 0};
  }
}

// A Mach number was compared with knots as the bare number (.8 is never
// faster than 240): the segment from the target at FL320 down to 6,000 ft
// kept the Mach to its end, through the 240 kt restriction at 10,000 ft and
// past a 250 kt constraint. Now the segment slows to each, and from where it
// must have slowed every point carries a CAS no faster. A constraint before
// the restriction used to be moved down to the restriction and flown there,
// late: it is now met at its leg, and the restriction after it.
TEST_F(DescentPath, MachSegmentAfterTheTargetSlowsToSpeedsInKnots) {
  struct Limit {
    double fromNm, kt;  // from fromNm nm after the target on, at most kt
  };
  struct Case {
    const char* what;
    int32_t restrictionAltitude;  // 0: none
    float slowSpeed;              // 0: none
    Limit limits[2];
    bool startsAtMach;  // the 26,000-ft segment, steeper than idle, is entered at SLOW's speed without a restriction
  };
  // The straight segment loses 26,000 ft over 48 nm: 10,000 ft is 22/26 of
  // it; SLOW is 24 nm after the target.
  const double atRestriction = 48.0 * 22.0 / 26.0;
  const Case cases[] = {{"restriction", 10000, 0.0f, {{atRestriction, 240.0}, {atRestriction, 240.0}}, true},
                        {"constraint", 0, 250.0f, {{24.0, 250.0}, {24.0, 250.0}}, false},
                        {"constraint before the restriction", 10000, 250.0f, {{24.0, 250.0}, {atRestriction, 240.0}},
                         true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearRoute(route_);
    m_.perfAct.descentTransitionAltitude = c.restrictionAltitude;
    m_.perfAct.descentTransitionSpeed = 240;
    RouteBuilder b(route_, 50.0, 8.0, 270.0);
    RouteLeg& target = WestToTheTarget(b);
    b.Leg("A1", 12);
    RouteLeg& slow = b.Leg("SLOW", 12);
    b.Leg("A3", 12);
    RouteLeg& low = b.Leg("LOW", 12);
    b.Leg("END", 10);
    b.Finish();
    ConstrainAltitude(target, ALT_AT, 32000);
    if (c.slowSpeed > 0.0f) ConstrainSpeed(slow, c.slowSpeed);
    ConstrainAltitude(low, ALT_AT, 6000);
    Build(35000, 32000, &target);
    const int n = CheckInvariants();
    ASSERT_EQ(path_.altitude[n], 6000);
    int t = 0;
    while (t < n && path_.altitude[t] != 32000) ++t;
    ASSERT_LT(t, n);
    if (c.startsAtMach) { ASSERT_LT(path_.speed[t], 1.0) << "the segment starts at the descent Mach"; }
    else ASSERT_EQ(path_.speed[t], c.slowSpeed) << "the segment starts at SLOW's speed";
    const double targetAlong = path_.distanceAlongPath[t - 1];
    for (const Limit& limit : c.limits) {
      int slowed = 0;
      for (int i = t; i <= n; ++i) {
        const double start = path_.distanceAlongPath[i - 1] - targetAlong;
        const double end = i < n ? path_.distanceAlongPath[i] - targetAlong : start;
        if (end <= limit.fromNm - 1e-6) continue;  // ends before the speed must be met
        SCOPED_TRACE(i);
        EXPECT_GE(path_.speed[i], 1.0) << "a CAS, not the Mach";
        EXPECT_LE(path_.speed[i], limit.kt);
        ++slowed;
      }
      EXPECT_GE(slowed, 2);
    }
    // The straight segment stays one line from the target to LOW.
    for (int i = t; i < n; ++i) EXPECT_NEAR(path_.gradient[i], 26000.0 / (48.0 * 6080.0), 1e-4) << i;
  }
}

}  // namespace

namespace {

// Fault: after the target an AT constraint was joined by one straight line
// whatever lay between: with an AT OR ABOVE 3,000 ft 22 nm on and an AT
// 2,000 ft 2 nm after it (a short leg after a large turn), the line from
// 10,000 ft passed MID at 2,667 ft. The segment now ends at MID at 3,000 ft,
// and the next one goes on down to LOW; with room to spare the line stays one.
TEST_F(DescentPath, SegmentToAnAtEndsAtAnAtOrAboveItWouldPassUnder) {
  struct Case {
    const char* what;
    double midNm, lowNm;
    bool endsAtMid;
  };
  const Case cases[] = {{"the line passes under MID", 22, 2, true}, {"the line meets MID", 12, 12, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearRoute(route_);
    RouteBuilder b(route_, 50.0, 8.0, 270.0);
    for (int i = 0; i < 3; ++i) b.Leg(("L" + std::to_string(i)).c_str(), 20);
    auto [target, mid, low, end] = LayOutLegs(
        b, {{"TGT", 12, ALT_AT, 10000}, {"MID", c.midNm, ALT_ABOVE, 3000}, {"LOW", c.lowNm, ALT_AT, 2000}, {"END", 10}});
    Build(15000, 10000, &target);
    const int n = CheckInvariants();
    ASSERT_EQ(path_.altitude[n], 2000);
    int t = 0;
    while (t < n && path_.altitude[t] != 10000) ++t;
    ASSERT_LT(t, n);
    // The path's altitude where MID is, 22 or 12 nm after the target.
    const double targetAlong = path_.distanceAlongPath[t - 1];
    double atMid = -1.0;
    for (int i = t; i < n; ++i) {
      const double start = path_.distanceAlongPath[i - 1] - targetAlong;
      const double end = path_.distanceAlongPath[i] - targetAlong;
      if (start <= c.midNm && c.midNm <= end)
        atMid = path_.altitude[i] + (path_.altitude[i + 1] - path_.altitude[i]) * (c.midNm - start) / (end - start);
    }
    if (c.endsAtMid) { EXPECT_NEAR(atMid, 3000.0, 1.0); }
    else EXPECT_NEAR(atMid, 10000.0 - 8000.0 * 12.0 / 24.0, 1.0);
  }
}

// A speed constraint on a straight segment after the target. Steeper than
// idle through the air, the segment does not slow the aircraft at all: it was
// planned to slow there at 6 kt per nm all the same, 240 kt held into it, and
// flown so a 220 kt fix after a 3,000-ft AT was crossed at 227 kt, the wind
// behind making the segment steeper through the air than over the ground. The
// segment is now entered no faster than it can slow from, in its wind, to
// each speed it meets by the fix (the autothrottle's last mile included): at
// the fix's speed where idle does not slow on it, the slowing then ending at
// the target on the idle path above it; at the schedule where there is room;
// in between where there is some. The wind is the one on the way to the fix:
// a stretch turning across it after the fix does not ease it.
TEST_F(DescentPath, SegmentAfterTheTargetIsEnteredNoFasterThanItSlowsToItsSpeeds) {
  enum Entry { kFixSpeed, kSchedule, kBetween };
  struct Case {
    const char* what;
    double idleShare;  // the segment's gradient over the ground over idle's at 240 kt in still air
    double tailwindKt;
    double toSlowNm;   // from the target to SLOW (220 kt)
    Entry entry;
    bool southAfterSlow = false;  // the stretch turns at SLOW across the wind to LOW
  };
  const Case cases[] = {{"steeper than idle", 1.3, 0.0, 8.0, kFixSpeed},
                        {"shallower than idle, room to slow", 0.5, 0.0, 12.0, kSchedule},
                        {"shallower than idle, too short to slow", 0.5, 0.0, 2.0, kBetween},
                        {"shallower over the ground, steeper through the air in a tailwind", 0.85, 100.0, 8.0,
                         kFixSpeed},
                        {"the tailwind on the way to SLOW, across the stretch after it", 0.85, 100.0, 8.0, kFixSpeed,
                         true}};
  constexpr double kStretchNm = 16.0;  // from the target to LOW (AT 2,000 ft)
  constexpr double kFixKt = 220.0, kScheduleKt = 240.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double idle = FreshRouteUnderTheRestriction(kScheduleKt);
    const auto top = static_cast<int32_t>(2000.0 + c.idleShare * idle * kStretchNm * 6080.0);
    ASSERT_LT(top, 10000) << "below the restriction";
    RouteBuilder b(route_, 50.0, 8.0, 270.0);
    RouteLeg& target = WestToTheTarget(b);
    RouteLeg& slow = b.Leg("SLOW", c.toSlowNm);
    RouteBuilder after(route_, slow.lat, slow.lon, c.southAfterSlow ? 180.0 : 270.0);
    RouteLeg& low = after.Leg("LOW", kStretchNm - c.toSlowNm);
    after.Leg("END", 10);
    after.Finish();
    WindFromTheEast(route_, c.tailwindKt);
    ConstrainAltitude(target, ALT_AT, top);
    ConstrainSpeed(slow, static_cast<float>(kFixKt));
    ConstrainAltitude(low, ALT_AT, 2000);
    Build(12000, top, &target);
    const int n = CheckInvariants();
    int t = 0;
    while (t < n && path_.altitude[t] != top) ++t;
    ASSERT_LT(t, n);
    ASSERT_GT(t, 0);
    ASSERT_NEAR(path_.gradient[t], (top - 2000.0) / (kStretchNm * 6080.0), 1e-4) << "one straight segment";
    const double targetAlong = path_.distanceAlongPath[t - 1];
    // The speed the segment is entered at, and the one planned where SLOW is.
    const double entry = path_.speed[t];
    double atSlow = -1.0;
    for (int i = t; i < n; ++i) {
      const double from = path_.distanceAlongPath[i - 1] - targetAlong;
      if (from <= c.toSlowNm + 1e-6 && c.toSlowNm + 1e-6 < path_.distanceAlongPath[i] - targetAlong)
        atSlow = path_.speed[i];
    }
    EXPECT_LE(atSlow, kFixKt) << "220 kt reached by SLOW";
    EXPECT_GT(atSlow, 0.0);
    // Any slowing to the speed the segment is entered at ends at the target,
    // on the path above it: the segment into the target already flies it.
    EXPECT_EQ(path_.speed[t - 1], entry) << "slowed before the target";
    switch (c.entry) {
      case kFixSpeed: {
        EXPECT_EQ(entry, kFixKt);
        for (int i = t; i < n; ++i) EXPECT_LE(path_.speed[i], kFixKt) << i;
        // The slowing is flown on the idle path above the target, ending there.
        bool faster = false;
        for (int i = 1; i < t; ++i) faster = faster || path_.speed[i] >= kScheduleKt;
        EXPECT_TRUE(faster) << "the schedule's speed above the slowing";
        break;
      }
      case kSchedule: EXPECT_EQ(entry, kScheduleKt); break;
      case kBetween:
        EXPECT_GT(entry, kFixKt);
        EXPECT_LT(entry, kScheduleKt);
        break;
    }
  }
}

}  // namespace

namespace {

// Two altitude-constrained fixes after the target, each with a speed: MID
// (240 kt) and LOW (220 kt), 12 nm apart. In a strong tailwind both straight
// segments are steeper than idle through the air, so neither slows the
// aircraft: LOW's 220 kt had to be flown from the target on, but the limit
// stopped at MID (its own constraint, 240, was all the segment into it was
// entered for), and after a target with its own 240 kt constraint the path
// went back up to 240 on the segment after it, planned to slow to 220 at
// 6 kt per nm where only drag could. Now the slowing LOW needs is carried
// back over MID and the target, ending at the target on the idle path above
// it; in still air the segments slow the aircraft themselves and the target
// is passed at the schedule's speed.
TEST_F(DescentPath, SlowingALaterSegmentCannotGiveIsCarriedBackOverConstrainedFixes) {
  struct Case {
    const char* what;
    double tailwindKt;
    float targetKt;  // the target's own speed constraint; 0: none
    bool enteredAtLowSpeed;
  };
  const Case cases[] = {{"still air", 0.0, 0.0f, false},
                        {"still air, a 240 kt target", 0.0, 240.0f, false},
                        {"tailwind", 100.0, 0.0f, true},
                        {"tailwind, a 240 kt target", 100.0, 240.0f, true}};
  constexpr double kSegmentNm = 12.0;
  constexpr double kMidKt = 240.0, kLowKt = 220.0, kScheduleKt = 240.0;
  // Over the ground the segments are 3/4 of idle's gradient at 240 kt: in
  // still air idle slows the aircraft on them; 100 kt behind an aircraft at
  // about 240 kt TAS makes them a third steeper through the air, past idle.
  constexpr double kIdleShare = 0.75;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double idle = FreshRouteUnderTheRestriction(kScheduleKt);
    const double dropFt = kIdleShare * idle * kSegmentNm * 6080.0;
    const auto mid = static_cast<int32_t>(2000.0 + dropFt);
    const auto top = static_cast<int32_t>(2000.0 + 2.0 * dropFt);
    ASSERT_LT(top, 10000) << "below the restriction";
    RouteBuilder b(route_, 50.0, 8.0, 270.0);
    RouteLeg& target = WestToTheTarget(b);
    RouteLeg& midLeg = b.Leg("MID", kSegmentNm);
    RouteLeg& low = b.Leg("LOW", kSegmentNm);
    b.Leg("END", 10);
    b.Finish();
    WindFromTheEast(route_, c.tailwindKt);
    ConstrainAltitude(target, ALT_AT, top);
    if (c.targetKt > 0.0f) ConstrainSpeed(target, c.targetKt);
    ConstrainAltitude(midLeg, ALT_AT, mid);
    ConstrainSpeed(midLeg, static_cast<float>(kMidKt));
    ConstrainAltitude(low, ALT_AT, 2000);
    ConstrainSpeed(low, static_cast<float>(kLowKt));
    Build(12000, top, &target);
    const int n = CheckInvariants();
    int t = 0;
    while (t < n && path_.altitude[t] != top) ++t;
    ASSERT_LT(t, n);
    ASSERT_GT(t, 0);
    const double targetAlong = path_.distanceAlongPath[t - 1];
    // The planned speed where a place `nm` after the target is flown.
    auto speedAt = [&](double nm) {
      for (int i = t; i < n; ++i)
        if (nm < path_.distanceAlongPath[i] - targetAlong) return path_.speed[i];
      return path_.speed[n];
    };
    EXPECT_LE(speedAt(kSegmentNm - 1e-3), kMidKt) << "MID";
    EXPECT_LE(speedAt(2.0 * kSegmentNm - 1e-3), kLowKt) << "LOW";
    // From the segment into the target to LOW the path never speeds up again.
    const double entry = path_.speed[t];
    for (int i = t; i < n && path_.distanceAlongPath[i - 1] - targetAlong < 2.0 * kSegmentNm; ++i)
      EXPECT_LE(path_.speed[i], path_.speed[i - 1]) << i;
    if (c.enteredAtLowSpeed) {
      EXPECT_EQ(entry, kLowKt);
      EXPECT_EQ(path_.speed[t - 1], entry) << "slowed before the target";
    } else {
      EXPECT_EQ(entry, kScheduleKt);
    }
  }
}

}  // namespace
