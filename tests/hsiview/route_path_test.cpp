// The route line drawn from hand-filled route points on the recording canvas:
// turns by range, chords, straight lines, rays, breaks and the offset path.
#include <gtest/gtest.h>

#include <cmath>

#include "common/geo/pi_constants.h"
#include "host/gfx/recording_canvas.h"
#include "hsiview/route/route_path.h"
#include "hsiview/route/route_path_geometry.h"

namespace route_path_test {

using Op = gfx::Path::OpKind;

class RoutePathTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearRouteLegCache(cache); }
  // Point i at (x, y) with 250 kt, a plain fly-by waypoint.
  void Put(int i, double x, double y) {
    cache.x[i] = static_cast<float>(x);
    cache.y[i] = static_cast<float>(y);
    cache.discontinuity[i] = 0;
    cache.tas[i] = 250;
    if (i > cache.count) cache.count = i;
  }
  void Draw(double range, RoutePathPass pass = ROUTE_PATH_ROUTE) {
    canvas.ClearRecording();
    in.range = range;
    DrawRoutePath(canvas, cache, pass, pen, in);
  }
  // Every path op drawn, in order, and how many separate paths.
  std::vector<gfx::Path::Op> Ops() const {
    std::vector<gfx::Path::Op> ops;
    for (const gfx::Primitive* p : canvas.OfKind(gfx::PrimitiveKind::kPath))
      ops.insert(ops.end(), p->path.begin(), p->path.end());
    return ops;
  }
  size_t Pieces() const { return canvas.OfKind(gfx::PrimitiveKind::kPath).size(); }
  int Count(Op kind) const {
    int n = 0;
    for (const auto& op : Ops()) n += op.kind == kind;
    return n;
  }
  bool AllFinite() const {
    for (const auto& op : Ops())
      for (double v : {op.a.x, op.a.y, op.b.x, op.b.y, op.box.x, op.box.y, op.box.w, op.start, op.sweep})
        if (!std::isfinite(v)) return false;
    return true;
  }

  RouteLegCache cache{};
  RoutePathInputs in;
  gfx::Pen pen{gfx::MakeArgb(255, 0, 255), 2};
  gfx::RecordingCanvas canvas{276, 320};
};

TEST_F(RoutePathTest, NinetyDegreeFlyByStartsOneRadiusBefore) {
  // Start, then north 40 px, then east: at range 10 the radius is about 47 px.
  Put(0, 100, 300);
  Put(1, 100, 100);
  Put(2, 300, 100);
  Draw(10);
  const auto ops = Ops();
  ASSERT_EQ(Count(Op::kArc), 1);
  const double r = TurnRadiusNm(250) * 240 / 10;
  ASSERT_GE(ops.size(), 3u);
  EXPECT_EQ(ops[0].kind, Op::kLine);
  EXPECT_NEAR(ops[0].b.x, 100, 1e-3);
  EXPECT_NEAR(ops[0].b.y, 100 + r, 1e-3) << "the line ends where the turn begins";
  EXPECT_EQ(ops[1].kind, Op::kArc);
  EXPECT_NEAR(ops[1].box.w, 2 * r, 1e-3);
  EXPECT_NEAR(ops[1].sweep, 90, 1e-3);
  EXPECT_EQ(ops.back().kind, Op::kLine);
  EXPECT_NEAR(ops.back().b.x, 300, 1e-3);
  EXPECT_EQ(Pieces(), 1u);
}

TEST_F(RoutePathTest, ChordsAndStraightLinesByRange) {
  Put(0, 100, 300);
  Put(1, 100, 100);
  Put(2, 300, 100);
  Draw(160);
  EXPECT_EQ(Count(Op::kArc), 0) << "range 160: the turn is cut by a chord";
  EXPECT_EQ(Count(Op::kLine), 3);
  Draw(320);
  EXPECT_EQ(Count(Op::kArc), 0);
  EXPECT_EQ(Count(Op::kLine), 2) << "range 320: point to point";
  // A 3 degree turn is a chord at any range.
  Put(2, 100 + 200 * std::sin(3 * geo::kPiTo9Places / 180), 100 - 200 * std::cos(3 * geo::kPiTo9Places / 180));
  Draw(10);
  EXPECT_EQ(Count(Op::kArc), 0);
  EXPECT_EQ(Count(Op::kLine), 3);
}

TEST_F(RoutePathTest, PlanAboveOneSixtyLeavesOutTheStartLine) {
  Put(0, 100, 300);
  Put(1, 100, 100);
  Put(2, 300, 100);
  in.plan = true;
  Draw(320);
  ASSERT_EQ(Count(Op::kLine), 1);
  EXPECT_NEAR(Ops()[0].a.y, 100, 1e-3) << "only the leg from point 1 to 2";
}

TEST_F(RoutePathTest, DiscontinuityBreaksBothSides) {
  Put(0, 100, 300);
  Put(1, 100, 200);
  Put(2, 0, 0);
  cache.discontinuity[2] = 1;
  Put(3, 200, 100);
  Put(4, 250, 20);
  Draw(40);
  EXPECT_EQ(Pieces(), 2u);
  for (const auto& op : Ops())
    if (op.kind == Op::kLine) {
      EXPECT_FALSE(op.a.x == 0 && op.a.y == 0);
      EXPECT_FALSE(op.b.x == 0 && op.b.y == 0);
    }
  Draw(320);
  EXPECT_EQ(Pieces(), 2u);
}

TEST_F(RoutePathTest, CourseWithoutEndPointIsARay) {
  Put(0, 138, 300);
  Put(1, 138, 200);
  Put(2, 0, 0);
  cache.procLegType[2] = 5;
  cache.discontinuity[2] = 1;
  cache.course[2] = 0;  // north, with the map's up 0: q = 90 degrees
  in.q = 90 * geo::kPiTo9Places / 180;
  in.rx = in.ry = 240;
  Draw(40);
  ASSERT_EQ(Pieces(), 2u);
  const auto ops = Ops();
  const auto& ray = ops.back();
  EXPECT_NEAR(ray.a.y, 200, 1e-3);
  EXPECT_NEAR(ray.b.y, 200 - 5 * 240, 1e-3) << "five ranges up the screen";
  EXPECT_NEAR(ray.b.x, 138, 1e-3);
}

TEST_F(RoutePathTest, ForcedFlyOverGoesTheLongWay) {
  Put(0, 138, 300);
  Put(1, 138, 150);
  Put(2, 250, 60);
  cache.flyOver[1] = 1;
  cache.turnDirection[2] = 1;  // left, though the next point lies to the right
  Draw(10);
  const auto ops = Ops();
  ASSERT_EQ(Count(Op::kArc), 1);
  for (const auto& op : ops)
    if (op.kind == Op::kArc) { EXPECT_LT(op.sweep, -180); }
  EXPECT_TRUE(AllFinite());
}

// The next point inside a fly-over circle: no roll-out, and the fly-over adds
// nothing rather than NaN coordinates.
TEST_F(RoutePathTest, FlyOverWithTheNextPointInsideItsCircle) {
  Put(0, 138, 300);
  Put(1, 138, 150);
  Put(2, 160, 140);
  Put(3, 200, 40);
  cache.flyOver[1] = 1;
  Draw(10);
  EXPECT_TRUE(AllFinite());
  EXPECT_EQ(Pieces(), 1u);
  EXPECT_EQ(canvas.DroppedCalls(), 0);
}

// A fix where the route turns back by more than a fly-by turn takes (150
// degrees) is drawn flown over, as LNAV flies it: the line runs to the fix and
// the turn begins there; a turn of 140 degrees is still drawn flown by, begun
// before the fix.
struct TurnBackCase {
  double turnDeg;   // at point 1, right positive
  bool flownOver;
};
class RoutePathTurnBack : public RoutePathTest, public ::testing::WithParamInterface<TurnBackCase> {};

TEST_P(RoutePathTurnBack, FlownOverPastTheWidestFlyBy) {
  const TurnBackCase& c = GetParam();
  // Up the screen to point 1, then 150 px on the course turned to.
  const double out = c.turnDeg * geo::kPi / 180.0;
  Put(0, 138, 300);
  Put(1, 138, 100);
  Put(2, 138 + 150 * std::sin(out), 100 - 150 * std::cos(out));
  Draw(10);
  const auto ops = Ops();
  ASSERT_EQ(Count(Op::kArc), 1);
  ASSERT_EQ(ops[0].kind, Op::kLine);
  if (c.flownOver) {
    EXPECT_NEAR(ops[0].b.y, 100, 1e-3) << "the turn begins at the fix";
  } else {
    EXPECT_GT(ops[0].b.y, 100 + 1.0) << "the turn begins before the fix";
  }
  EXPECT_TRUE(AllFinite());
}

INSTANTIATE_TEST_SUITE_P(TurnsBack, RoutePathTurnBack,
                         ::testing::Values(TurnBackCase{165.0, true}, TurnBackCase{-160.0, true},
                                           TurnBackCase{140.0, false}, TurnBackCase{-140.0, false}));

TEST_F(RoutePathTest, OffsetPathStopsAtTheFirstPointWithoutOne) {
  for (int i = 0; i <= 4; ++i) {
    Put(i, 100 + 30 * i, 300 - 60 * i);
    cache.offsetX[i] = static_cast<float>(110 + 30 * i);
    cache.offsetY[i] = static_cast<float>(300 - 60 * i);
  }
  cache.offsetX[3] = NO_OFFSET_POINT;
  Draw(320, ROUTE_PATH_OFFSET);
  ASSERT_EQ(Count(Op::kLine), 2) << "offset points 0, 1 and 2 only";
  for (const auto& op : Ops()) EXPECT_LE(op.b.x, 170.0 + 1e-3);
}

TEST_F(RoutePathTest, SpeedZeroRadiusComesFromTheCacheTas) {
  // The cache's tas holds 180 kt converted at the leg's altitude; a larger tas, a later turn start.
  Put(0, 100, 300);
  Put(1, 100, 100);
  Put(2, 300, 100);
  cache.tas[1] = 180;
  Draw(10);
  const double slow = Ops()[0].b.y - 100;
  cache.tas[1] = 220;
  Draw(10);
  const double fast = Ops()[0].b.y - 100;
  EXPECT_NEAR(slow, TurnRadiusNm(180) * 24, 1e-3);
  EXPECT_GT(fast, slow);
}

}  // namespace route_path_test
