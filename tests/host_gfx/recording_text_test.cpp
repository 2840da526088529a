#include <gtest/gtest.h>

#include "host/gfx/recording_canvas.h"

namespace gfx {
namespace {

// Fake metrics at 10 px: 6 px per character, cell 11.5 px with the baseline 9 px down.
const Font kTen{"Lucida Console", 10.0f};
const Argb kGreen = MakeArgb(0, 255, 0);

struct AnchorCase {
  HAlign h;
  VAnchor v;
  Rect box;  // of "ABCD" anchored at (100, 50)
};

class RecordedTextAnchorTest : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(RecordedTextAnchorTest, BoxFollowsAlignment) {
  const AnchorCase& c = GetParam();
  RecordingCanvas canvas(200, 200);
  canvas.DrawText("ABCD", {100, 50}, kTen, kGreen, {c.h, c.v, std::nullopt});
  const Primitive* t = canvas.FindText("ABCD");
  ASSERT_NE(t, nullptr);
  EXPECT_NEAR(t->rect.x, c.box.x, 1e-9);
  EXPECT_NEAR(t->rect.y, c.box.y, 1e-9);
  EXPECT_NEAR(t->rect.w, c.box.w, 1e-9);
  EXPECT_NEAR(t->rect.h, c.box.h, 1e-9);
  EXPECT_NEAR(t->points[0].y, c.box.y + 9, 1e-9);  // baseline
}

INSTANTIATE_TEST_SUITE_P(Table, RecordedTextAnchorTest,
                         ::testing::Values(AnchorCase{HAlign::kLeft, VAnchor::kTop, {100, 50, 24, 11.5}},
                                           AnchorCase{HAlign::kCenter, VAnchor::kCenter, {88, 44.25, 24, 11.5}},
                                           AnchorCase{HAlign::kRight, VAnchor::kBottom, {76, 38.5, 24, 11.5}},
                                           AnchorCase{HAlign::kLeft, VAnchor::kBaseline, {100, 41, 24, 11.5}}));

TEST(RecordedText, MeasureKeepsTrailingSpacesAndCountsLines) {
  RecordingCanvas canvas(100, 100);
  const TextSize padded = canvas.MeasureText("  N1   ", kTen);
  EXPECT_NEAR(padded.width, 7 * 6.0, 1e-9);
  EXPECT_NEAR(padded.height, 11.5, 1e-9);
  const TextSize drum = canvas.MeasureText("150\n149\n148", kTen);
  EXPECT_NEAR(drum.width, 18.0, 1e-9);
  EXPECT_NEAR(drum.height, 3 * 11.5, 1e-9);
  EXPECT_EQ(canvas.MeasureText("", kTen).width, 0.0);
}

// The generic default string format's measure: the text's own width with a
// sixth of an em at each end (GDI+'s padding), the same height.
TEST(RecordedText, GenericDefaultMeasurePadsBothEnds) {
  RecordingCanvas canvas(100, 100);
  struct Case {
    const char* text;
    double width, height;
  } cases[] = {{"2", 6 + 10.0 / 3, 11.5}, {"3\n2\n1", 6 + 10.0 / 3, 3 * 11.5}, {"150", 18 + 10.0 / 3, 11.5}};
  for (const Case& c : cases) {
    const TextSize size = canvas.MeasureTextGenericDefault(c.text, kTen);
    EXPECT_NEAR(size.width, c.width, 1e-9) << c.text;
    EXPECT_NEAR(size.height, c.height, 1e-9) << c.text;
  }
  const TextSize none = canvas.MeasureTextGenericDefault("2", Font{"Lucida Console", 0.0f});
  EXPECT_EQ(none.width, 0.0) << "no font, no padding";
}

TEST(RecordedText, MultiLineTextIsSplitAndEachLineAligned) {
  RecordingCanvas canvas(200, 200);
  canvas.DrawText("AB\nABCD", {100, 0}, kTen, kGreen, {HAlign::kCenter, VAnchor::kTop, std::nullopt});
  const Primitive* t = canvas.FindText("AB\nABCD");
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->points.size(), 2u);
  EXPECT_NEAR(t->points[0].x, 94, 1e-9);
  EXPECT_NEAR(t->points[1].x, 88, 1e-9);
  EXPECT_NEAR(t->points[1].y - t->points[0].y, 11.5, 1e-9);
  EXPECT_NEAR(t->rect.h, 23, 1e-9);
}

TEST(RecordedText, GdiCellHeightMakesTheCellTheGivenSize) {
  RecordingCanvas canvas(100, 100);
  const Font cell{"Arial", 23.0f, false, true};
  EXPECT_NEAR(canvas.MeasureText("X", cell).height, 23.0, 1e-9);
  EXPECT_NEAR(canvas.MeasureText("X", cell).width, 0.6 * 20.0, 1e-9);
}

TEST(RecordedText, InRectIsCentredAndKeepsOptionsColourAndFont) {
  RecordingCanvas canvas(200, 200);
  canvas.DrawTextInRect("VNAV", {10, 10, 60, 20}, kTen, kGreen);
  canvas.DrawText("FL350", {5, 5}, Font{"Arial", 12.0f, true}, kGreen, {HAlign::kLeft, VAnchor::kTop, MakeArgb(0, 0, 0)});
  const Primitive* box = canvas.FindText("VNAV");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->inRect);
  EXPECT_NEAR(box->rect.x, 28, 1e-9);
  EXPECT_NEAR(box->rect.y, 14.25, 1e-9);
  const Primitive* fl = canvas.FindText("FL350");
  ASSERT_NE(fl, nullptr);
  EXPECT_EQ(fl->colour, kGreen);
  EXPECT_EQ(fl->font.family, "Arial");
  EXPECT_TRUE(fl->font.bold);
  ASSERT_TRUE(fl->options.background.has_value());
  EXPECT_EQ(*fl->options.background, MakeArgb(0, 0, 0));
  EXPECT_EQ(canvas.FindText("FL35"), nullptr);
}

TEST(RecordedText, RotatedLabelRecordsAngleAndTurnedAnchor) {
  RecordingCanvas canvas(200, 200);
  canvas.Translate(100, 100);
  canvas.Rotate(-30);
  canvas.DrawText("10", {0, 0}, kTen, kGreen, {HAlign::kCenter, VAnchor::kCenter, std::nullopt});
  canvas.ResetTransform();
  canvas.DrawText("10", {0, 0}, kTen, kGreen);
  const auto labels = canvas.FindTexts("10");
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_NEAR(labels[0]->rotation, -30, 1e-9);
  EXPECT_NEAR(labels[0]->anchor.x, 100, 1e-9);
  EXPECT_NEAR(labels[0]->anchor.y, 100, 1e-9);
  // The box of a turned label is wider and taller than the label itself.
  EXPECT_GT(labels[0]->rect.h, 11.5);
  EXPECT_NEAR(labels[1]->rotation, 0, 1e-9);
}

}  // namespace
}  // namespace gfx
