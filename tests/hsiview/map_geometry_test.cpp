// The map modes' arithmetic without a canvas: compass window, trend vector,
// altitude range arc, path deviation, route turn geometry, label texts and
// the traffic tag.
#include <gtest/gtest.h>

#include <cmath>

#include "common/geo/pi_constants.h"
#include "hsiview/map/map_modes.h"
#include "hsiview/route/route_map.h"
#include "hsiview/route/route_path_geometry.h"
#include "hsiview/traffic/traffic.h"

namespace map_geometry_test {

// The window reaches between 55 and 60 degrees to each side, but not evenly for a reference
// between two ticks. At 2.5, bearing 60 lies 57.5 degrees to the right and is shown, while 305
// lies 57.5 degrees to the left and is hidden.
TEST(CompassWindow, TicksWithinTheArc) {
  struct Case {
    double reference;
    int from, to;  // ticked bearings, inclusive, wrapping through 360
    int firstHidden, lastHidden;
  };
  const Case cases[] = {{0.0, 305, 55, 60, 300}, {180.0, 125, 235, 240, 120}, {2.5, 310, 60, 65, 305}};
  for (const Case& c : cases) {
    for (int b = 0; b < 360; b += 5) {
      // When from is greater than to, the window crosses north, so a bearing is inside if it
      // passes either end: with 305 to 55, bearing 0 fails the first test and passes the second.
      const bool inside = c.from <= c.to ? (b >= c.from && b <= c.to) : (b >= c.from || b <= c.to);
      EXPECT_EQ(CompassBearingShown(b, c.reference), inside) << "reference " << c.reference << " bearing " << b;
    }
    EXPECT_FALSE(CompassBearingShown(c.firstHidden, c.reference));
    EXPECT_FALSE(CompassBearingShown(c.lastHidden, c.reference));
  }
}

TEST(TrendVector, SignedBankAndStamp) {
  // Banks beyond 180 come back negative: 180.5 - 360 = -179.5.
  EXPECT_DOUBLE_EQ(SignedBank(180.5), -179.5);
  EXPECT_DOUBLE_EQ(SignedBank(30.0), 30.0);
  // A bank keeps the stamp fresh; level wings keep it 90 ticks, across the wrap.
  int32_t stamp = NextTrendVectorStamp(TREND_VECTOR_OFF, 10.0, 65530);
  EXPECT_EQ(stamp, 65530);
  // The elapsed count adds 65535 when the counter has wrapped: 85 + 65535 - 65530 = 90, the last
  // value that keeps the stamp. A level bank returns the old stamp rather than 85, so the hold is
  // not extended by each call.
  stamp = NextTrendVectorStamp(stamp, 0.5, 85);  // 90 ticks after the wrap
  EXPECT_EQ(stamp, 65530);
  // One tick more gives 91 and drops the stamp. The next line checks that level wings cannot start
  // a vector from the off state.
  EXPECT_EQ(NextTrendVectorStamp(stamp, 0.5, 86), TREND_VECTOR_OFF);
  EXPECT_EQ(NextTrendVectorStamp(TREND_VECTOR_OFF, 0.5, 100), TREND_VECTOR_OFF);
}

// A NaN tick count used to poison the stamp for good.
TEST(TrendVector, NonFiniteTicksChangeNothing) {
  // A bank of 20 would normally renew the stamp, so the old value coming back shows that the tick
  // count is checked before the bank is used.
  EXPECT_EQ(NextTrendVectorStamp(1000, 20.0, std::nan("")), 1000);
  EXPECT_EQ(NextTrendVectorStamp(1000, 20.0, INFINITY), 1000);
  EXPECT_EQ(NextTrendVectorStamp(TREND_VECTOR_OFF, 20.0, std::nan("")), TREND_VECTOR_OFF);
}

TEST(TrendVector, SegmentsByRange) {
  const struct {
    double range;
    size_t segments;
  } cases[] = {{10, 1}, {20, 2}, {40, 3}, {640, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(TrendVectorArcs(25, 300, 300, c.range, 240, 138, 272).size(), c.segments) << c.range;
  const auto right = TrendVectorArcs(25, 300, 300, 40, 240, 138, 272);
  const auto left = TrendVectorArcs(-25, 300, 300, 40, 240, 138, 272);
  EXPECT_LT(right[0].box.x, 138.0) << "right bank: the centre left of the aircraft, arcs from 360 - A";
  EXPECT_DOUBLE_EQ(left[0].box.x, 138.0);
  // Each segment spans an angle A but is drawn over only 0.8 A, which leaves a gap. The first
  // starts at 360 - A, so adding 1.25 times its sweep gives 360 again.
  EXPECT_NEAR(right[0].startDeg + right[0].sweepDeg * 1.25, 360.0, 1e-9);
  EXPECT_GT(left[0].startDeg, 180.0);
}

// Zero airspeed gave a zero radius (segment angle infinite), and zero airspeed
// with level wings 0 / 0: neither may draw.
TEST(TrendVector, NoVectorWithoutAFiniteRadius) {
  EXPECT_TRUE(TrendVectorArcs(25, 0, 0, 40, 240, 138, 272).empty());
  EXPECT_TRUE(TrendVectorArcs(0, 0, 0, 40, 240, 138, 272).empty());
  EXPECT_TRUE(TrendVectorArcs(25, std::nan(""), 300, 40, 240, 138, 272).empty());
  // Level wings have no finite turn radius by themselves. The cap supplies one, so a
  // straight-looking vector is still drawn, unlike the zero airspeed cases above.
  EXPECT_EQ(TrendVectorArcs(0, 300, 300, 40, 240, 138, 272).size(), 3u) << "level wings: the 2000 nm cap";
}

TEST(AltitudeRangeArc, DistanceToTheSelectedAltitude) {
  // 5000 ft to lose at 1000 ft/min takes 5 minutes, and 300 kt covers 5 nm a minute, hence 25 nm.
  const auto d = AltitudeRangeDistance(10000, 5000, -1000, 300);
  ASSERT_TRUE(d);
  EXPECT_NEAR(*d, 25.0, 1e-9);
  EXPECT_FALSE(AltitudeRangeDistance(10000, 5000, 1000, 300)) << "climbing away";
  EXPECT_FALSE(AltitudeRangeDistance(5030, 5000, -1000, 300)) << "within 50 ft";
  EXPECT_FALSE(AltitudeRangeDistance(10000, 5000, -90, 300)) << "level";
  // The climb case: the altitude difference and the vertical speed are both upward, so a distance
  // exists.
  EXPECT_TRUE(AltitudeRangeDistance(3000, 5000, 500, 300));
}

TEST(PathDeviation, PointerStopsAtTheScaleEnds) {
  // On a 320 px high element the scale's centre is at y = 232 and its ends at 192 and 272. A
  // deviation of 200 moves the pointer 20 px down, so at that rate it reaches an end at 400, and
  // 1000 is held there.
  EXPECT_DOUBLE_EQ(PathDeviationPointerY(0, 320), 0.725 * 320);
  EXPECT_DOUBLE_EQ(PathDeviationPointerY(1000, 320), 0.85 * 320);
  EXPECT_DOUBLE_EQ(PathDeviationPointerY(-1000, 320), 0.6 * 320);
  EXPECT_DOUBLE_EQ(PathDeviationPointerY(200, 320), 0.725 * 320 + 20);
}

TEST(RouteTurns, RadiusAndFlyBy) {
  EXPECT_NEAR(TurnRadiusNm(250), 1.96, 0.01);
  // Nautical miles to pixels at the 10 nm range, where the arc radius is 240 px: 1.96 * 240 / 10
  // is about 47.
  const double rpx = TurnRadiusNm(250) * 240 / 10;
  EXPECT_NEAR(rpx, 47, 0.5);
  // Flying up the screen, turning right 90 degrees at the origin.
  const TurnArc t = FlyByTurn({0, 0}, ROUTE_UP, 0.0, rpx, rpx);
  EXPECT_NEAR(t.turn, geo::kPiTo9Places / 2, 1e-6);
  EXPECT_NEAR(t.a.x, 0, 1e-6);
  EXPECT_NEAR(t.a.y, rpx, 1e-6) << "the turn starts one radius (1.96 nm) before the waypoint";
  EXPECT_NEAR(t.b.x, rpx, 1e-6);
  EXPECT_NEAR(t.b.y, 0, 1e-6);
  // Angles run clockwise from the right because y grows downwards. The start (0, r) is left of the
  // centre (r, r), which is 180 degrees, and a sweep of +90 ends above the centre at (r, 0).
  EXPECT_NEAR(t.centre.x, rpx, 1e-6);
  EXPECT_NEAR(t.centre.y, rpx, 1e-6);
  EXPECT_NEAR(t.startDeg, 180.0, 1e-4);
  EXPECT_NEAR(t.sweepDeg, 90.0, 1e-4);
  // Course pi points left, so this is the mirror image: the centre moves to -r and the sweep turns
  // negative.
  const TurnArc left = FlyByTurn({0, 0}, ROUTE_UP, geo::kPiTo9Places, rpx, rpx);
  EXPECT_NEAR(left.sweepDeg, -90.0, 1e-4);
  EXPECT_NEAR(left.centre.x, -rpx, 1e-6);
}

TEST(RouteTurns, FlyOverDirectionAndForcedLongWay) {
  // Starts as true so that the first call has to clear it; a function that only ever set the flag
  // would fail.
  bool forced = true;
  EXPECT_TRUE(FlyOverTurnsRight(ROUTE_UP, 0.0, 0, &forced));
  EXPECT_FALSE(forced);
  EXPECT_FALSE(FlyOverTurnsRight(ROUTE_UP, 0.0, 1, &forced)) << "turn direction 1 forces left";
  EXPECT_TRUE(forced);
  EXPECT_TRUE(FlyOverTurnsRight(ROUTE_UP, geo::kPiTo9Places, 2, &forced)) << "turn direction 2 forces right";
  EXPECT_TRUE(forced);

  const double r = 47.0;
  const gfx::Point next{300, -100};
  // With the centre at (47, 0), the next point is about 272 px away, so the tangent to it is
  // sqrt(272² - 47²), about 268 px long.
  const FlyOverTurn right = FlyOverTurnTo({0, 0}, ROUTE_UP, next, true, r, r);
  ASSERT_TRUE(right.exists);
  EXPECT_NEAR(right.arc.a.x, 0, 1e-9) << "a fly-over turn starts at the waypoint";
  EXPECT_GT(right.arc.sweepDeg, 0);
  EXPECT_LT(right.arc.sweepDeg, 180);
  // The roll-out point: on the circle, and the line from it to N is its tangent.
  const gfx::Point T = right.arc.b, C = right.arc.centre;
  EXPECT_NEAR(std::hypot(T.x - C.x, T.y - C.y), r, 1e-6);
  // A zero dot product means the radius to the roll-out point is perpendicular to the line towards
  // the next point.
  EXPECT_NEAR((T.x - C.x) * (next.x - T.x) + (T.y - C.y) * (next.y - T.y), 0, 1e-6);
  EXPECT_NEAR(std::hypot(next.x - T.x, next.y - T.y), right.rollOutLength, 1e-6);

  const FlyOverTurn longWay = FlyOverTurnTo({0, 0}, ROUTE_UP, next, false, r, r);
  ASSERT_TRUE(longWay.exists);
  EXPECT_LT(longWay.arc.sweepDeg, -180) << "forced left on right-turn geometry: the long way round";
  EXPECT_NEAR(longWay.arc.centre.x, -r, 1e-9);
}

// A next point inside the turn circle has no roll-out line: the square root of
// a negative used to reach the path as NaN.
TEST(RouteTurns, NextPointInsideTheCircleHasNoRollOut) {
  // The point (40, -5) is only about 8.6 px from the centre (47, 0), far inside the 47 px radius,
  // so no tangent reaches it.
  const FlyOverTurn f = FlyOverTurnTo({0, 0}, ROUTE_UP, {40, -5}, true, 47, 47);
  EXPECT_FALSE(f.exists);
  EXPECT_TRUE(std::isfinite(f.arc.b.x) && std::isfinite(f.arc.b.y));
}

TEST(RouteLabels, PredictedTimes) {
  const struct {
    double hours;
    const char* text;
  } cases[] = {{25.5, "0130z"}, {13.999, "1400z"}, {23.9999, "0000z"}, {12.25, "1215z"}, {9.0, "0900z"}};
  // Hours wrap at 24 (25.5 is 0130z), and rounding to the minute carries into the hour: 13.999 is
  // 13:59.94, shown as 1400z rather than 1360z.
  for (const auto& c : cases) EXPECT_EQ(FormatPredictedTime(c.hours), c.text) << c.hours;
}

TEST(RouteLabels, EtaAndDistance) {
  // 59.96 minutes rounds to 60.0, which must carry through the hour and the day.
  EXPECT_EQ(FormatWaypointEta(23 + 59.96 / 60), "0000.0z");
  EXPECT_EQ(FormatWaypointEta(14 + 5.2 / 60), "1405.2z");
  // The number of decimals is chosen before rounding: 99.96 is below 100 and keeps its decimal
  // even though it prints as 100.0.
  EXPECT_EQ(FormatWaypointDistance(99.96), "100.0nm");
  EXPECT_EQ(FormatWaypointDistance(100.2), "100nm");
  EXPECT_EQ(FormatWaypointDistance(7.25), "7.2nm");
}

TEST(RouteLabels, NamesAndConstraintLines) {
  // A nonzero last argument strips the first and last character, here the brackets; 0 keeps the
  // name as stored.
  EXPECT_EQ(WaypointLabelName("(4000)", 8, 3), "4000");
  EXPECT_EQ(WaypointLabelName("(4000)", 8, 0), "(4000)");
  // A one-character name used to be trimmed past its start.
  EXPECT_EQ(WaypointLabelName("X", 8, 4), "X");
  EXPECT_EQ(WaypointLabelName("", 8, 3), "");
  // All eight bytes are used with no terminator, so the name has to end at the given size.
  const char full[8] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'};
  EXPECT_EQ(WaypointLabelName(full, sizeof full, 0), "ABCDEFGH");

  // The argument before the altitudes selects the lines: 3 prints both, 0 the first without a
  // suffix, 1 with A and 2 with B.
  EXPECT_EQ(WaypointLabel("NAME", true, 25.5f, 0, 3, 12000, 10000), "NAME\n12000B\n10000A\n0130z");
  EXPECT_EQ(WaypointLabel("NAME", true, 25.5f, 0, 0, 12000, 0), "NAME\n12000\n0130z");
  EXPECT_EQ(WaypointLabel("NAME", true, 25.5f, 0, 1, 8000, 0), "NAME\n8000A\n0130z");
  EXPECT_EQ(WaypointLabel("NAME", true, 25.5f, 0, 2, 8000, 0), "NAME\n8000B\n0130z");
  // A nonzero flags value drops the altitude line but keeps the time. A false second argument or a
  // time of zero, as in the two cases after it, leaves the name alone.
  EXPECT_EQ(WaypointLabel("NAME", true, 25.5f, 0x1111, 0, 8000, 0), "NAME\n0130z");
  EXPECT_EQ(WaypointLabel("NAME", false, 25.5f, 0, 3, 12000, 10000), "NAME");
  EXPECT_EQ(WaypointLabel("NAME", true, 0.0f, 0, 3, 12000, 10000), "NAME");
}

TEST(TrafficTag, RelativeAltitude) {
  const struct {
    int32_t feet;
    // Hundreds of feet, cut towards zero: -150 gives -01, not -02, and anything that cuts to zero
    // loses its sign.
    const char* text;
  } cases[] = {{-1000, "-10"}, {200, "+02"}, {40, "00"}, {-40, "00"}, {2700, "+27"}, {-150, "-01"}};
  for (const auto& c : cases) EXPECT_EQ(FormatRelativeAltitude(c.feet), c.text) << c.feet;
}

}  // namespace map_geometry_test
