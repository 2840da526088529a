#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "host/gfx/recording_canvas.h"

namespace gfx {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

void ExpectPoint(Point actual, Point expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

class RecordingCanvasTest : public ::testing::Test {
 protected:
  RecordingCanvas canvas{276, 320};
  Pen white{MakeArgb(255, 255, 255), 2.0f};
  Brush green{MakeArgb(0, 255, 0)};
};

TEST_F(RecordingCanvasTest, GeometryIsRecordedInDeviceSpace) {
  canvas.Translate(100, 50);
  canvas.Line(white, {10, 0}, {20, 0});
  canvas.Rotate(90);  // clockwise on screen: +x turns into +y
  canvas.Line(white, {10, 0}, {20, 0});
  canvas.ResetTransform();
  canvas.Line(white, {10, 0}, {20, 0});

  const auto lines = canvas.OfKind(PrimitiveKind::kLine);
  ASSERT_EQ(lines.size(), 3u);
  ExpectPoint(lines[0]->points[0], {110, 50});
  ExpectPoint(lines[0]->points[1], {120, 50});
  ExpectPoint(lines[1]->points[0], {100, 60});
  ExpectPoint(lines[1]->points[1], {100, 70});
  EXPECT_NEAR(lines[1]->rotation, 90, 1e-9);
  ExpectPoint(lines[2]->points[1], {20, 0});
  EXPECT_EQ(lines[0]->pen->argb, white.argb);
  EXPECT_FLOAT_EQ(lines[0]->pen->width, 2.0f);
}

TEST_F(RecordingCanvasTest, ShapesKeepPaintModeAndBoxes) {
  const Point tri[] = {{0, 0}, {10, 0}, {5, 8}};
  canvas.FillDrawPolygon(green, white, tri);
  canvas.FillPolygon(green, tri);
  canvas.DrawPolygon(white, tri);
  canvas.Translate(5, 5);
  canvas.FillEllipse(green, {0, 0, 20, 10});
  canvas.DrawRectangle(white, {1, 2, 3, 4});

  const auto& p = canvas.Primitives();
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(p[0].mode, PaintMode::kFillStroke);
  EXPECT_EQ(p[0].brush->argb, green.argb);
  EXPECT_EQ(p[1].mode, PaintMode::kFill);
  EXPECT_FALSE(p[1].pen.has_value());
  EXPECT_EQ(p[2].mode, PaintMode::kStroke);
  EXPECT_EQ(p[3].kind, PrimitiveKind::kEllipse);
  EXPECT_EQ(p[3].rect, (Rect{5, 5, 20, 10}));
  EXPECT_EQ(p[4].rect, (Rect{6, 7, 3, 4}));
}

struct ArcCase {
  Rect box;
  double start, sweep;
  Point from, to;
};

class RecordedArcTest : public ::testing::TestWithParam<ArcCase> {};

TEST_P(RecordedArcTest, EndsLieWhereTheAnglesPoint) {
  const ArcCase& c = GetParam();
  RecordingCanvas canvas(200, 200);
  canvas.DrawArc(Pen{}, c.box, c.start, c.sweep);
  const auto arcs = canvas.OfKind(PrimitiveKind::kArc);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_NEAR(arcs[0]->points[0].x, c.from.x, 1e-6);
  EXPECT_NEAR(arcs[0]->points[0].y, c.from.y, 1e-6);
  EXPECT_NEAR(arcs[0]->points[1].x, c.to.x, 1e-6);
  EXPECT_NEAR(arcs[0]->points[1].y, c.to.y, 1e-6);
}

const double kHalfRoot2 = std::sqrt(0.5);
// Ellipse 40 x 20 about (50, 50): the 45-degree ray meets it where x = y = 20/sqrt(5).
const double kRay45 = 20.0 / std::sqrt(5.0);

INSTANTIATE_TEST_SUITE_P(
    Angles, RecordedArcTest,
    ::testing::Values(ArcCase{{0, 0, 100, 100}, 0, 90, {100, 50}, {50, 100}},            // clockwise on screen
                      ArcCase{{0, 0, 100, 100}, 0, -90, {100, 50}, {50, 0}},             // negative sweep
                      ArcCase{{0, 0, 100, 100}, 225, 90, {50 - 50 * kHalfRoot2, 50 - 50 * kHalfRoot2},
                              {50 + 50 * kHalfRoot2, 50 - 50 * kHalfRoot2}},             // range arc on top
                      ArcCase{{30, 40, 40, 20}, 45, -45, {50 + kRay45, 50 + kRay45}, {70, 50}},  // ellipse: ray angle
                      ArcCase{{0, 0, 100, 100}, 90, 720, {50, 100}, {50, 100}}));        // more than a turn

TEST_F(RecordingCanvasTest, PathIsOneStrokeWithTransformedPieces) {
  Path path;
  path.AddLine({0, 0}, {10, 0});
  path.AddArc({0, -10, 20, 20}, 0, 90);
  path.CloseFigure();
  path.AddLine({0, 5}, {0, 15});
  canvas.Translate(10, 10);
  canvas.DrawPath(white, path);

  const auto paths = canvas.OfKind(PrimitiveKind::kPath);
  ASSERT_EQ(paths.size(), 1u);
  ASSERT_EQ(paths[0]->path.size(), 4u);
  ExpectPoint(paths[0]->path[0].b, {20, 10});
  EXPECT_EQ(paths[0]->path[1].box, (Rect{10, 0, 20, 20}));
  ExpectPoint(paths[0]->points[2], {30, 10});  // arc start
  ExpectPoint(paths[0]->points[3], {20, 20});  // arc end
}

TEST_F(RecordingCanvasTest, ClipIsRecordedWithEachPrimitive) {
  canvas.FillRect({0, 0, 10, 10}, green);
  canvas.Translate(138, 272);
  canvas.ClipEllipse({-100, -100, 200, 200});
  canvas.ResetTransform();
  canvas.FillRect({0, 0, 10, 10}, green);
  canvas.ExcludePolygon(std::vector<Point>{{120, 250}, {160, 250}, {140, 290}});
  canvas.FillRect({0, 0, 10, 10}, green);
  canvas.ResetClip();
  canvas.FillRect({0, 0, 10, 10}, green);

  const auto& p = canvas.Primitives();
  ASSERT_EQ(p.size(), 4u);
  EXPECT_FALSE(p[0].Clipped());
  ASSERT_TRUE(p[1].Clipped());
  EXPECT_TRUE(p[1].VisibleAt({138, 180}));
  EXPECT_FALSE(p[1].VisibleAt({20, 20}));
  EXPECT_TRUE(p[2].VisibleAt({138, 200}));
  EXPECT_FALSE(p[2].VisibleAt({140, 260}));  // inside the excluded triangle
  EXPECT_TRUE(p[1].VisibleAt({140, 260}));   // the earlier primitive keeps its own clip
  EXPECT_FALSE(p[3].Clipped());
}

TEST_F(RecordingCanvasTest, RestoreBringsBackTransformAndClip) {
  canvas.Translate(5, 5);
  canvas.ClipRect({0, 0, 50, 50});
  canvas.Save();
  canvas.Rotate(30);
  canvas.ResetClip();
  canvas.ClipRect({100, 100, 10, 10});
  canvas.Restore();
  canvas.Restore();  // unbalanced: ignored
  canvas.Line(white, {0, 0}, {1, 0});

  const Primitive& line = canvas.Primitives().back();
  ExpectPoint(line.points[0], {5, 5});
  EXPECT_NEAR(line.rotation, 0, 1e-9);
  ASSERT_TRUE(line.Clipped());
  ASSERT_EQ(line.clip->shapes.size(), 1u);
  EXPECT_EQ(line.clip->shapes[0].box, (Rect{5, 5, 50, 50}));
}

// Each bad call must be dropped and counted, and must not disturb what follows.
class DroppedCallTest : public ::testing::TestWithParam<std::function<void(Canvas&)>> {};

TEST_P(DroppedCallTest, NonFiniteCallIsDroppedAndFrameGoesOn) {
  RecordingCanvas canvas(100, 100);
  GetParam()(canvas);
  EXPECT_EQ(canvas.DroppedCalls(), 1);
  canvas.Line(Pen{}, {1, 1}, {2, 2});
  canvas.DrawText("OK", {10, 10}, Font{}, MakeArgb(255, 255, 255));
  ASSERT_EQ(canvas.Primitives().size(), 2u);
  ExpectPoint(canvas.Primitives()[0].points[0], {1, 1});  // transform untouched
  EXPECT_FALSE(canvas.Primitives()[0].Clipped());         // clip untouched
}

INSTANTIATE_TEST_SUITE_P(
    BadNumbers, DroppedCallTest,
    ::testing::Values([](Canvas& c) { c.Line(Pen{}, {kNaN, 0}, {1, 1}); },
                      [](Canvas& c) { c.Polyline(Pen{}, {{0, 0}, {1, kInf}, {2, 2}}); },
                      [](Canvas& c) { c.FillRect({0, 0, kNaN, 5}, Brush{}); },
                      [](Canvas& c) { c.DrawEllipse(Pen{}, {0, 0, -kInf, 5}); },
                      [](Canvas& c) { c.DrawArc(Pen{}, {0, 0, 10, 10}, 0, kNaN); },
                      [](Canvas& c) { c.DrawArc(Pen{static_cast<Argb>(0), static_cast<float>(kNaN)}, {0, 0, 10, 10}, 0, 90); },
                      [](Canvas& c) { c.Line(Pen{0, 1.0f, {8.0f, static_cast<float>(kInf)}}, {0, 0}, {1, 1}); },
                      [](Canvas& c) {
                        Path p;
                        p.AddLine({0, 0}, {1, 1});
                        p.AddArc({0, 0, kNaN, 2}, 0, 90);
                        c.DrawPath(Pen{}, p);
                      },
                      [](Canvas& c) { c.Translate(kNaN, 0); },
                      [](Canvas& c) { c.Rotate(kInf); },
                      [](Canvas& c) { c.ClipEllipse({kNaN, 0, 10, 10}); },
                      [](Canvas& c) { c.ExcludePolygon(std::vector<Point>{{0, 0}, {kNaN, 1}, {1, 1}}); },
                      [](Canvas& c) { c.DrawText("X", {kNaN, 0}, Font{}, 0); },
                      [](Canvas& c) { c.DrawText("X", {0, 0}, Font{"Arial", static_cast<float>(kNaN)}, 0); },
                      [](Canvas& c) { c.Line(Pen{}, {1e12, 0}, {1, 1}); }));

TEST_F(RecordingCanvasTest, ClearRecordingEmptiesTheListAndKeepOffRecordsNothing) {
  canvas.FillRect({0, 0, 1, 1}, green);
  canvas.ClearRecording();
  EXPECT_TRUE(canvas.Primitives().empty());
  canvas.SetKeepPrimitives(false);
  canvas.FillRect({0, 0, 1, 1}, green);
  EXPECT_TRUE(canvas.Primitives().empty());
}

TEST_F(RecordingCanvasTest, ResetStateClearsTransformClipAndSaves) {
  canvas.Save();
  canvas.Translate(7, 7);
  canvas.ClipRect({0, 0, 1, 1});
  canvas.ResetState();
  canvas.Restore();  // nothing saved any more
  canvas.Line(white, {0, 0}, {1, 0});
  ExpectPoint(canvas.Primitives().back().points[0], {0, 0});
  EXPECT_FALSE(canvas.Primitives().back().Clipped());
}

}  // namespace
}  // namespace gfx
