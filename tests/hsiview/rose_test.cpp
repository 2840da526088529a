// The full-rose ILS and VOR modes as the pilot sees them: texts with their
// fonts, colours and places, and the pointers' shapes near their design points.
#include <gtest/gtest.h>

#include <cmath>

#include "common/geo/angle_units.h"
#include "common/sim/sim_tokens.h"
#include "tests/support/display_world.h"

namespace {

using avtest::DisplayWorld;
using gfx::Point;
using gfx::PrimitiveKind;

// The centre x is half the 276 px width. Screen y grows downward, so the top of the rose is at 168
// - 104 = 64.
constexpr double kCx = 138, kCy = 168, kR = 104;  // the design frame's rose

const gfx::Argb kWhite = gfx::MakeArgb(255, 255, 255);
const gfx::Argb kMagenta = gfx::MakeArgb(255, 0, 255);
const gfx::Argb kGreen = gfx::MakeArgb(0, 255, 0);
const gfx::Argb kAmber = gfx::MakeArgb(239, 194, 78);

// Each test sets simulator values through the helpers, opens the gauge, then looks in the recorded
// drawing for a text or a stroked shape at a computed place. The setup's heading of 090 matches
// the course that TuneVor sets, so along-course symbols stand upright.
class RoseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Mode(EFIS_MODE_VOR);
    w.SetHeading(90);
    w.SetToken(simtoken::kSelectedHeading, 90);
  }
  // Both sides get the same mode, so a test may open the gauge with CP or FO parameters.
  void Mode(int32_t mode) {
    w.Systems().efisSettings[0].mode = mode;
    w.Systems().efisSettings[1].mode = mode;
  }
  // The captain's VOR receiver on a station at this bearing, course 090.
  void TuneVor(double bearingDeg, int32_t kind = NAVAID_KIND_VOR_DME, float distance = 12.34f) {
    w.NavRadio().leftCourse = 90;
    w.NavRadio().leftTuning = 0;
    // The station record takes its bearing in radians: 85 degrees goes in as about 1.484.
    w.SetStation(0, "SEA", kind, 47.4, -122.3, static_cast<float>(bearingDeg * geo::kPiTo9Places / 180), distance);
  }
  // Opened and faded up to full brightness from its start at 5.
  void Open(const std::string& params = "CP") {
    w.Open("EHSI", "EHSI", params);
    // Colours are compared exactly below, so the fade has to be finished before a test looks for
    // them.
    w.Draw(28);
  }
  // Polygons or polylines stroked in this colour with a point near p.
  std::vector<const gfx::Primitive*> Shapes(gfx::Argb colour, Point p, double within = 0.6) {
    std::vector<const gfx::Primitive*> out;
    for (const gfx::Primitive* prim : w.Near("EHSI", p, within))
      if (prim->pen && prim->pen->argb == colour &&
          (prim->kind == PrimitiveKind::kPolygon || prim->kind == PrimitiveKind::kPolyline ||
           prim->kind == PrimitiveKind::kPath || prim->kind == PrimitiveKind::kLine))
        out.push_back(prim);
    return out;
  }
  // Matches ellipses by the centre of their bounding rectangle, whatever their colour or size.
  std::vector<const gfx::Primitive*> Circles(Point centre) {
    std::vector<const gfx::Primitive*> out;
    for (const gfx::Primitive& prim : w.Canvas("EHSI").Primitives())
      if (prim.kind == PrimitiveKind::kEllipse && std::hypot(prim.rect.Center().x - centre.x, prim.rect.Center().y - centre.y) < 0.6)
        out.push_back(&prim);
    return out;
  }
  DisplayWorld w{"hsiview"};
};

TEST_F(RoseTest, HeadingBoxShowsTheMagneticHeadingNearNorth) {
  for (auto [heading, shown] : {std::pair{359.6, "000"}, std::pair{359.4, "359"}}) {
    w.SetHeading(heading);
    Open();
    const gfx::Primitive* number = w.Text("EHSI", shown);
    ASSERT_NE(number, nullptr) << heading;
    EXPECT_EQ(number->font.family, "Lucida Console");
    EXPECT_FLOAT_EQ(number->font.size, 18);
    EXPECT_NEAR(number->anchor.x, kCx, 0.01);
    // 168 - 104 - 24 puts the number at y = 40, above the rose.
    EXPECT_NEAR(number->anchor.y, kCy - kR - 24, 0.01);
    EXPECT_NE(w.Text("EHSI", "M"), nullptr);
    // Closing here lets the next pass open the gauge anew and fade it up again.
    w.Sim().CloseGauge("EHSI");
  }
}

TEST_F(RoseTest, TrueReferenceTurnsRoseAndSelectedHeadingButNotCourseOrTrack) {
  w.SetToken(simtoken::kMagneticVariation, 10);  // 10 degrees east: true 120, magnetic 110
  w.SetHeading(120);
  w.SetToken(simtoken::kSelectedHeading, 120);
  // Ground velocity along true 120 (track 110 magnetic).
  w.SetToken(simtoken::kGroundVelocityEast, 300 * std::sin(120 * geo::kPiTo9Places / 180));
  w.SetToken(simtoken::kGroundVelocityNorth, 300 * std::cos(120 * geo::kPiTo9Places / 180));
  TuneVor(85);
  // This has to follow TuneVor, which resets the course to 090.
  w.NavRadio().leftCourse = 110;
  w.Systems().magTrueSwitch = 1;
  Open();
  EXPECT_NE(w.Text("EHSI", "TRU"), nullptr);
  EXPECT_NE(w.Text("EHSI", "120"), nullptr);
  // The selected heading 120 sits at the top of a rose turned to true 120.
  EXPECT_FALSE(Shapes(kMagenta, {kCx, kCy - kR - 2}).empty());
  // The rose's "12" (120 degrees) is at the top.
  const gfx::Primitive* twelve = w.Text("EHSI", "12");
  ASSERT_NE(twelve, nullptr);
  EXPECT_NEAR(twelve->anchor.x, kCx, 0.01);
  // 168 - 0.72 x 104 = 93.12.
  EXPECT_NEAR(twelve->anchor.y, 93.12, 0.01) << "0.72 of the radius above the centre";
  EXPECT_NEAR(twelve->rotation, 0, 0.01);
  // Course 110 and track 110 against magnetic heading 110: straight up too.
  EXPECT_FALSE(Shapes(kWhite, {kCx, kCy - 98}).empty()) << "course pointer head";
  EXPECT_FALSE(Shapes(kWhite, {kCx, kCy - kR}).empty()) << "track pointer";
}

TEST_F(RoseTest, VorToAndFromWithTheDeviationBar) {
  const double bar = 26.87;  // 62 x R / 240 with R = 104
  // Bearing 085 lies 5 degrees left of course 090, so the station is ahead and the bar moves left.
  TuneVor(85);
  Open();
  EXPECT_FALSE(Shapes(kWhite, {kCx, kCy - 36}).empty()) << "TO pointer ahead";
  EXPECT_FALSE(Shapes(kMagenta, {kCx - bar, kCy - 51}).empty()) << "bar 62 x R / 240 left";
  EXPECT_TRUE(Shapes(kMagenta, {kCx, kCy - 51}).empty());

  // 270 is the exact reciprocal of course 090: the station is straight behind, and the deviation
  // is zero.
  TuneVor(270);
  w.Draw();
  EXPECT_FALSE(Shapes(kWhite, {kCx, kCy + 36}).empty()) << "FROM pointer behind";
  EXPECT_TRUE(Shapes(kWhite, {kCx, kCy - 36}).empty());
  EXPECT_FALSE(Shapes(kMagenta, {kCx, kCy - 51}).empty()) << "bar centred";

  // Retuning, or a station without VOR: neither pointer nor bar.
  w.NavRadio().leftTuning = 1;
  w.Draw();
  EXPECT_TRUE(Shapes(kMagenta, {kCx, kCy - 51}).empty());
  EXPECT_TRUE(Shapes(kWhite, {kCx, kCy + 36}).empty());
}

TEST_F(RoseTest, IlsWithoutSignalHasNoBarButItsGlideslopeScale) {
  Mode(EFIS_MODE_ILS);
  // With the course equal to the heading, the bar stands upright and its deviation shows as a
  // purely sideways shift.
  w.SetToken(simtoken::kIlsCourse, 90);
  w.SetToken(simtoken::kNav1ReceiverFlags, 0x81);
  w.SetToken(simtoken::kNav1Signal, 0);
  w.SetToken(simtoken::kGlideslopeValid, 0);
  Open();
  // The 30 px radius catches a bar shifted to either side, yet ends short of the magenta selected
  // heading, some 55 px higher.
  EXPECT_TRUE(Shapes(kMagenta, {kCx, kCy - 51}, 30).empty()) << "no deviation bar";
  // The scale's dots at 0.94 of the width (and 6 in), a sixth of the height apart.
  const double gx = 265.44;
  // 168 - 320 / 6 = 114.67 is the upper outer dot, and 168 + 320 / 12 = 194.67 is the lower inner
  // one.
  EXPECT_EQ(Circles({gx, 114.67}).size(), 1u);
  EXPECT_EQ(Circles({gx, 194.67}).size(), 1u);
  EXPECT_TRUE(Shapes(kMagenta, {gx, kCy}, 8).empty()) << "no glideslope pointer";

  w.SetToken(simtoken::kNav1Signal, 1);
  w.SetToken(simtoken::kLocalizerDeviation, 120);  // half scale right
  w.SetToken(simtoken::kGlideslopeValid, 1);
  w.SetToken(simtoken::kGlideslopeDeviation, 60);  // half way to the lower outer dot
  w.Draw();
  // 120 x 104 / 240 = 52 px to the right of the centre.
  EXPECT_FALSE(Shapes(kMagenta, {kCx + 120 * kR / 240, kCy - 51}).empty());
  // 60 / 120 of the 53.33 px to the outer dot is 26.67 px, and a positive deviation moves the
  // pointer down, to y = 194.67.
  EXPECT_FALSE(Shapes(kMagenta, {0.94 * 276, kCy + 60 * (320.0 / 6) / 120}).empty());
}

TEST_F(RoseTest, WindShownFromOneKnot) {
  // 0.6 knots would round to 1 but must stay hidden. The heading box shows 090, so it cannot
  // supply the texts searched for here.
  w.SetToken(simtoken::kWindNorth, 0.6 / 1.9394);
  Open();
  EXPECT_EQ(w.Canvas("EHSI").FindTexts("001").size(), 0u);
  EXPECT_EQ(w.Canvas("EHSI").FindTexts("000").size(), 0u);
  w.SetToken(simtoken::kWindNorth, 12.5 / 1.9394);
  w.Draw();
  // 12.5 knots is shown rounded up and padded to three digits.
  const gfx::Primitive* wind = w.Text("EHSI", "013");
  ASSERT_NE(wind, nullptr);
  EXPECT_NEAR(wind->anchor.x, 0.03 * 276, 0.01);
  EXPECT_NEAR(wind->anchor.y, 0.9 * 320, 0.01);
}

TEST_F(RoseTest, SourceAnnunciationBySideAndDmeDistance) {
  struct Case {
    const char* params;
    const char* source;
    float size;
    int entry;
  } cases[] = {{"CP", "VOR L", 12, 0}, {"FO", "VOR R", 16, 1}};
  for (const Case& c : cases) {
    // Each side reads its own station entry: 0 for the captain, 1 for the first officer.
    w.SetStation(c.entry, "SEA", NAVAID_KIND_VOR_DME, 47.4, -122.3, 0, 123.4f);
    Open(c.params);
    const gfx::Primitive* source = w.Text("EHSI", c.source);
    ASSERT_NE(source, nullptr) << c.params;
    EXPECT_FLOAT_EQ(source->font.size, c.size);
    EXPECT_EQ(source->colour, kGreen);
    EXPECT_NE(w.Text("EHSI", "DME"), nullptr);
    EXPECT_NE(w.Text("EHSI", "123"), nullptr);
    w.SetStation(c.entry, "SEA", NAVAID_KIND_VOR_DME, 47.4, -122.3, 0, 12.34f);
    w.Draw();
    EXPECT_NE(w.Text("EHSI", "12.3"), nullptr);
    // The distance stays at 12.34, so only the station kind can take the DME text away.
    w.SetStation(c.entry, "SEA", NAVAID_KIND_VOR, 47.4, -122.3, 0, 12.34f);
    w.Draw();
    EXPECT_EQ(w.Text("EHSI", "DME"), nullptr) << "a VOR without DME";
    w.Sim().CloseGauge("EHSI");
  }
}

TEST_F(RoseTest, AdfNeedlePointsToItsRadial) {
  w.SetCalculator("ADF RADIAL:1", 90);
  w.SetCalculator("ADF SIGNAL:1", 1);
  Open();
  // The radial counts from the top of the display, not from north: with heading 090, a needle
  // aimed at compass 090 would point straight up instead of to the right.
  const auto head = Shapes(gfx::MakeArgb(0, 255, 0), {kCx + kR + 8, kCy});
  ASSERT_FALSE(head.empty()) << "the needle's tip at three o'clock";
  // A value of 1 here means the power is lost; radial and signal stay set, so the needle goes for
  // that reason alone.
  w.Electrical().leftBusPower = 1;
  w.Draw();
  EXPECT_TRUE(Shapes(gfx::MakeArgb(0, 255, 0), {kCx + kR + 8, kCy}).empty()) << "no power, no needle";
}

TEST_F(RoseTest, AligningIrsShowsTicksWithoutNumbers) {
  // 400 is no compass heading, so there is no direction to number the ring by.
  w.Irs().irsHeading[0] = 400;
  w.Irs().irsMode[0] = 4;
  Open();
  EXPECT_EQ(w.Text("EHSI", "3"), nullptr);
  EXPECT_EQ(w.Text("EHSI", "33"), nullptr);
  EXPECT_FALSE(Shapes(kWhite, {kCx, kCy - kR}).empty()) << "the tick ring";
  const auto dashes = w.Texts("EHSI", "---");
  ASSERT_EQ(dashes.size(), 2u);
  // The matches are checked by position in the list: the wind's dashes come first, the heading
  // box's second.
  EXPECT_NEAR(dashes[0]->anchor.x, 0.03 * 276, 0.01) << "at the wind's place";
  EXPECT_NEAR(dashes[1]->anchor.y, kCy - kR - 24, 0.01) << "in the heading box";
  const gfx::Primitive* tru = w.Text("EHSI", "TRU");
  ASSERT_NE(tru, nullptr);

  // Mode 0 removes the whole rose, ticks included, and puts an amber HDG flag in its place.
  w.Irs().irsMode[0] = 0;
  w.Draw();
  const gfx::Primitive* hdg = w.Text("EHSI", "HDG");
  ASSERT_NE(hdg, nullptr);
  EXPECT_TRUE(hdg->inRect);
  EXPECT_EQ(hdg->colour, kAmber);
  // The tolerance is cut to 0.1 px, so only a white line through the very top of the rose would
  // count.
  EXPECT_TRUE(Shapes(kWhite, {kCx, kCy - kR}, 0.1).empty()) << "no rose";
}

}  // namespace
