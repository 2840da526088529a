// The speed indications in the loaded module: the tape with its scale, window
// and drums, limit bars, markers, selected speed, trend, ground speed and Mach;
// the classic layout's fast/slow indicator.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "common/fmc/fmc_state_enums.h"
#include "common/sim/sim_tokens.h"
#include "host/gfx/font_catalog.h"
#include "host/gfx/text_layout.h"
#include "tests/adiview/eadi_primitives.h"
#include "tests/support/display_world.h"

namespace eadi_speeds_test {

using avtest::DisplayWorld;
using namespace eaditest;

constexpr double W = 304, H = 258, S = 304 / 280.0;
constexpr double YT = 0.2 * H, YB = 0.86 * H, YC = 0.53 * H;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

double YOf(double speed, double v) { return YC - (speed - v) / 86 * 0.66 * H; }

class EadiSpeedTapeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Open("EADI", "EADI", "CP");
    w.Draw(27);  // full brightness, classic layout
    w.Systems().optionBits = 0x1;
    w.Systems().liftoffTick = 99999;
  }
  void Speed(double v) { w.AirData().calibratedAirspeed = v; }
  // The magenta marker's two lines at y -/+ 1.
  bool SelectedMarkerAt(double y) {
    return LineBetween(w, "EADI", MAGENTA, {0.155 * W, y - 1}, {0.195 * W, y - 1}, 1e-6) != nullptr &&
           LineBetween(w, "EADI", MAGENTA, {0.155 * W, y + 1}, {0.195 * W, y + 1}, 1e-6) != nullptr;
  }
  DisplayWorld w{"adiview"};
};

TEST_F(EadiSpeedTapeTest, SlowSpeedStandsTheScaleAndWindowAtThirty) {
  Speed(25);
  w.Autoflight().selectedSpeed = 30;
  w.Draw();
  // The scale at 30: the 30 mark on the window's centre line, the 40 mark labelled.
  EXPECT_NE(LineBetween(w, "EADI", WHITE, {0.155 * W, YC}, {0.135 * W, YC}), nullptr);
  const double y40 = YC + (30.0 - 40) / 86 * 0.66 * H;
  EXPECT_NE(LineBetween(w, "EADI", WHITE, {0.155 * W, y40}, {0.115 * W, y40}), nullptr);
  const gfx::Primitive* label = TextAt(w, "EADI", " 40", {0.115 * W, y40 - 0.02 * H});
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->options.h, gfx::HAlign::kRight);
  // The window reads 30; the selected speed marker is placed from 25.
  EXPECT_FALSE(w.Texts("EADI", "4\n3\n2").empty()) << "tens drum at 3";
  EXPECT_TRUE(SelectedMarkerAt(YOf(30, 25)));
}

TEST_F(EadiSpeedTapeTest, DrumsRollWithTheSpeed) {
  Speed(149.5);
  w.Draw();
  // The drum text's measure: the recording's 0.6 em digit with the generic default
  // format's sixth of an em at each end (the font's size is a float).
  const double em = static_cast<float>(16 * S);
  const double h = 3 * 1.15 * 16 * S, cw = 0.6 * em + em / 3;
  const double top = YC - h / 2 + h / 16;
  struct Case {
    const char* text;
    double x, y;
  } cases[] = {{"1\n0\n9", 1.26 * cw, top - 0.5 * h / 3}, {"5\n4\n3", 0.63 * cw, top + 0.5 * h / 3},
               {"2\n1\n0", 0, top}};
  for (const Case& c : cases) {
    const auto found = w.Texts("EADI", c.text);
    ASSERT_EQ(found.size(), 1u) << c.text;
    EXPECT_NEAR(found[0]->anchor.x, c.x + cw / 2, 1e-6) << c.text;
    EXPECT_NEAR(found[0]->anchor.y, c.y + h / 2, 1e-6) << c.text;
    EXPECT_TRUE(found[0]->Clipped());
  }
  // The window follows a tenth of the way each frame.
  Speed(159.5);
  w.Draw();
  EXPECT_EQ(w.Texts("EADI", "1\n0\n9").size(), 1u) << "150.5: ones 0";
  EXPECT_EQ(w.Texts("EADI", "6\n5\n4").size(), 1u);
}

// Steady, the tens and hundreds drums show their own digit's line only: no point
// of the lines above and below, down to the bottom of their line (where a
// digit's round foot and its smoothing reach past the baseline), lies inside the
// drum's clip. The ones drum shows its neighbours by design.
TEST_F(EadiSpeedTapeTest, TensAndHundredsShowOnlyTheirOwnDigit) {
  Speed(231);
  w.Draw(250);  // the window settles on 231
  const double h = 3 * 1.15 * 16 * S;
  const double top = YC - h / 2 + h / 16, line = h / 3;
  for (const char* text : {"4\n3\n2", "3\n2\n1"}) {
    const auto found = w.Texts("EADI", text);
    ASSERT_EQ(found.size(), 1u) << text;
    const double x = found[0]->anchor.x;
    EXPECT_NEAR(found[0]->anchor.y, top + h / 2, 1e-6) << text << " stands still";
    EXPECT_TRUE(found[0]->VisibleAt({x, top + 1.5 * line})) << text << ": its digit";
    for (int i = 0; i <= 20; ++i) {
      const double above = top + line * i / 20.0, below = top + 2 * line + line * i / 20.0;
      // A millionth of a pixel off the lines' edges, which the clip shares.
      EXPECT_FALSE(found[0]->VisibleAt({x, above - 1e-6})) << text << " above at " << above - YC;
      EXPECT_FALSE(found[0]->VisibleAt({x, below + 1e-6})) << text << " below at " << below - YC;
    }
  }
}

// Where a drum's digits put ink across the window, as the pinned font draws
// them: each line is centred on the drum's anchor by its own advance.
struct InkSpan {
  double left = std::numeric_limits<double>::infinity(), right = -std::numeric_limits<double>::infinity();
};

InkSpan DrumInk(const gfx::Primitive& drum) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surface);
  cairo_set_font_face(cr, gfx::LookupFontFace(drum.font.family, drum.font.bold).face);
  cairo_set_font_size(cr, drum.font.size);
  InkSpan ink;
  for (std::string_view line : gfx::SplitLines(drum.text)) {
    if (line.find_first_not_of(' ') == std::string_view::npos) continue;  // a blank line holds no ink
    cairo_text_extents_t e;
    cairo_text_extents(cr, std::string(line).c_str(), &e);
    const double origin = drum.anchor.x - e.x_advance / 2;
    ink.left = std::min(ink.left, origin + e.x_bearing);
    ink.right = std::max(ink.right, origin + e.x_bearing + e.width);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return ink;
}

// The three drums of the speed window stand apart: no digit of one drum puts
// ink where a neighbour's digits do, at the element's own size and on a larger
// panel, steady and rolling.
TEST(EadiSpeedDrumsTest, DrumsStandApart) {
  DisplayWorld w{"adiview"};
  struct Size {
    const char* instance;
    int width, height;
  } sizes[] = {{"EADI", 0, 0}, {"EADI_LARGE", 456, 387}};
  for (const Size& size : sizes) w.Open("EADI", size.instance, "CP", size.width, size.height, sim::CanvasKind::kCairo);
  w.Systems().optionBits = 0x1;
  w.Systems().liftoffTick = 99999;
  for (double speed : {262.0, 149.5, 108.0, 199.0}) {
    w.AirData().calibratedAirspeed = speed;
    w.Draw();
    for (const Size& size : sizes) {
      std::vector<const gfx::Primitive*> drums;
      for (const gfx::Primitive* t : w.Canvas(size.instance).Texts())
        if (t->inRect && t->text.find('\n') != std::string::npos) drums.push_back(t);
      ASSERT_EQ(drums.size(), 3u) << size.instance << " at " << speed;
      std::sort(drums.begin(), drums.end(),
                [](const gfx::Primitive* a, const gfx::Primitive* b) { return a->anchor.x < b->anchor.x; });
      for (size_t i = 1; i < drums.size(); ++i) {
        const InkSpan before = DrumInk(*drums[i - 1]), after = DrumInk(*drums[i]);
        EXPECT_LT(before.right, after.left) << size.instance << " at " << speed << ": \"" << drums[i - 1]->text
                                            << "\" runs into \"" << drums[i]->text << "\"";
      }
    }
  }
}

// One NaN airspeed stuck in the window's filter for good. A non-finite
// airspeed now leaves the filter as it was.
TEST_F(EadiSpeedTapeTest, NonFiniteAirspeedDoesNotStickInTheWindow) {
  // The three drums' texts, hundreds first.
  auto drums = [this] {
    std::vector<std::string> out;
    for (const gfx::Primitive* t : w.Canvas("EADI").Texts())
      if (t->text.find('\n') != std::string::npos) out.push_back(t->text);
    std::reverse(out.begin(), out.end());
    return out;
  };
  Speed(162.5);
  w.Draw();
  const std::vector<std::string> before = drums();
  ASSERT_EQ(before.size(), 3u);
  EXPECT_EQ(before[0], "2\n1\n0");
  Speed(NaN);
  w.Draw();
  EXPECT_EQ(drums(), before) << "the window holds";
  Speed(262.5);
  w.Draw(20);
  EXPECT_EQ(drums()[0], "3\n2\n1") << "the filter goes on toward 262.5";
  EXPECT_EQ(w.Canvas("EADI").DroppedCalls(), 0);
}

// Without acsys's air data the window holds what it last showed and the items
// placed by the airspeed are left out.
TEST_F(EadiSpeedTapeTest, NoAirDataKeepsTheWindowAndLeavesOutTheMarkers) {
  Speed(162.5);
  w.Autoflight().selectedSpeed = 165;
  w.Draw();
  EXPECT_FALSE(Lines(w, "EADI", MAGENTA).empty());
  w.Systems().airData = nullptr;
  w.Draw(3);
  EXPECT_TRUE(Lines(w, "EADI", MAGENTA).empty());
  EXPECT_EQ(w.Texts("EADI", "7\n6\n5").size(), 1u) << "the tens drum still at 6";
  EXPECT_EQ(w.Canvas("EADI").DroppedCalls(), 0);
  w.Systems().airData = &w.AirData();
}

TEST_F(EadiSpeedTapeTest, SelectedSpeedMarkerOrReadout) {
  Speed(140);
  w.FmcState().vnavPhase = VNAV_DESCENT;
  w.Autoflight().pitchMode = PITCH_MODE_VNAV;
  struct Case {
    uint16_t selected;
    int32_t commanded;
    double markerAt;   // 0: no marker
    const char* above;  // readout at the top
    const char* below;  // readout below the tape
  } cases[] = {
      {150, 0, 150, nullptr, nullptr},  // no commanded speed in the descent: the MCP's
      {150, 160, 160, nullptr, nullptr},
      {250, 0, 0, "250", nullptr},
      {60, 0, 0, nullptr, "060"},
  };
  for (const Case& c : cases) {
    w.Autoflight().selectedSpeed = c.selected;
    w.Systems().commandedSpeed = c.commanded;
    w.Draw();
    SCOPED_TRACE(::testing::Message() << "selected " << c.selected << " commanded " << c.commanded);
    if (c.markerAt != 0) {
      EXPECT_TRUE(SelectedMarkerAt(YOf(c.markerAt, 140)));
    }
    if (c.above != nullptr) {
      const gfx::Primitive* t = TextAt(w, "EADI", c.above, {0.155 * W, YT});
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->options.h, gfx::HAlign::kRight);
      EXPECT_EQ(t->options.v, gfx::VAnchor::kBottom);
      EXPECT_EQ(t->colour, MAGENTA);
    }
    if (c.below != nullptr) {
      EXPECT_NE(TextAt(w, "EADI", c.below, {0.155 * W, 0.88 * H}), nullptr);
    }
  }
}

// A Mach target was turned into knots by dividing by the Mach: parked, with
// Mach 0, the division gave infinity. No Mach, no marker and no readout.
TEST_F(EadiSpeedTapeTest, MachTargetWithoutMachShowsNothing) {
  Speed(250);
  w.Autoflight().speedIsMach = 1;
  w.Autoflight().selectedSpeed = 800;
  w.SetToken(simtoken::kMach, 0.8 * 20480);
  w.Draw();
  EXPECT_TRUE(SelectedMarkerAt(YOf(800 * 250 / 800.0, 250))) << "Mach 0.8 at Mach 0.8: on the window";
  w.SetToken(simtoken::kMach, 0);
  w.Draw();
  EXPECT_TRUE(Lines(w, "EADI", MAGENTA).empty());
  for (const gfx::Primitive* t : w.Canvas("EADI").Texts()) EXPECT_NE(t->colour, MAGENTA) << t->text;
  EXPECT_EQ(w.Canvas("EADI").DroppedCalls(), 0);
}

TEST_F(EadiSpeedTapeTest, MachReadoutFromPointFour) {
  struct Case {
    double mach;
    const char* text;
  } cases[] = {{0.398, "----"}, {0.4, ".400"}, {0.785, ".785"}};
  for (const Case& c : cases) {
    w.SetToken(simtoken::kMach, c.mach * 20480);
    w.Draw();
    const gfx::Primitive* t = TextAt(w, "EADI", c.text, {0.195 * W, 0.97 * H});
    ASSERT_NE(t, nullptr) << c.mach;
    EXPECT_EQ(t->options.h, gfx::HAlign::kRight);
  }
  w.Irs().irsHeading[0] = 400;
  w.SetToken(simtoken::kMach, 0.8 * 20480);
  w.Draw();
  EXPECT_NE(TextAt(w, "EADI", "----", {0.195 * W, 0.97 * H}), nullptr) << "no valid IRS";
}

TEST_F(EadiSpeedTapeTest, TrendArrowGrowsOneKnotAFrame) {
  Speed(200);
  const double x = std::trunc(0.155 * W - 0.02 * W * S);
  w.Systems().speedTrend = 1;
  w.Draw(3);
  EXPECT_TRUE(Lines(w, "EADI", GREEN).empty()) << "a trend of 1 shows no arrow";
  w.Systems().speedTrend = 0;
  w.Draw();
  w.Systems().speedTrend = 2;
  w.Draw();
  EXPECT_NE(LineBetween(w, "EADI", GREEN, {x, YC}, {x, YC - 1 / 86.0 * 0.66 * H}), nullptr);
  w.Draw();
  EXPECT_NE(LineBetween(w, "EADI", GREEN, {x, YC}, {x, YC - 2 / 86.0 * 0.66 * H}), nullptr);
  w.Draw();
  EXPECT_NE(LineBetween(w, "EADI", GREEN, {x, YC}, {x, YC - 2 / 86.0 * 0.66 * H}), nullptr) << "no further";
}

TEST_F(EadiSpeedTapeTest, TakeoffSpeedsOrInop) {
  Speed(100);
  w.SetToken(simtoken::kOnGround, 1);
  w.Draw();
  const gfx::Primitive* v1 = TextAt(w, "EADI", "V1", {0.255 * W, 0.21 * H});
  ASSERT_NE(v1, nullptr);
  EXPECT_EQ(v1->colour, AMBER);
  const gfx::Primitive* inop = TextAt(w, "EADI", "INOP", {0.275 * W, 0.26 * H});
  ASSERT_NE(inop, nullptr);
  EXPECT_EQ(inop->colour, AMBER);

  w.Perf().v1 = 130;
  w.Perf().vr = 135;
  w.Perf().v2 = 142;
  w.Draw();
  EXPECT_TRUE(w.Texts("EADI", "INOP").empty());
  EXPECT_NE(LineBetween(w, "EADI", GREEN, {0.155 * W, YOf(130, 100)}, {0.185 * W, YOf(130, 100)}), nullptr);
  EXPECT_NE(TextAt(w, "EADI", "1", {0.195 * W, YOf(130, 100) - 0.02 * H}), nullptr);
  EXPECT_NE(TextAt(w, "EADI", "R", {0.195 * W, YOf(135, 100) - 0.02 * H}), nullptr);
  // Early in the roll V1 is above the tape: it is read out instead.
  Speed(40);
  w.Draw();
  EXPECT_NE(TextAt(w, "EADI", "130", {0.255 * W, 0.26 * H}), nullptr);
}

TEST_F(EadiSpeedTapeTest, LimitBarsInTheAirTenSecondsAfterLiftoff) {
  Speed(330);
  w.SetToken(simtoken::kMaxOperatingSpeed, 350 * 128);
  w.Perf().grossWeight = 300;
  w.Draw();
  EXPECT_TRUE(Fills(w, "EADI", RED).empty()) << "no liftoff recorded";
  const int32_t now = static_cast<int32_t>(w.Sim().Token(simtoken::kTickCount.id));
  w.Systems().liftoffTick = now - 100;
  w.Draw();
  EXPECT_TRUE(Fills(w, "EADI", RED).empty()) << "not yet 10 s";
  w.Systems().liftoffTick = now - 200;
  w.Draw();
  const auto squares = Fills(w, "EADI", RED);
  ASSERT_EQ(squares.size(), 3u);
  EXPECT_NEAR(squares[0]->rect.Bottom(), YOf(350, 330), 1e-6);
  EXPECT_NEAR(squares[0]->rect.w, 9, 1e-9);
  EXPECT_NEAR(squares[0]->rect.x, std::trunc(0.155 * W + 1), 1e-9);
  // Slower, the minimum speed bar hangs below its limit with the manoeuvre marker above.
  Speed(170);
  w.Draw();
  const double vmin = 128 + 74 * (100 / 220.0);
  const auto low = Fills(w, "EADI", RED);
  ASSERT_EQ(low.size(), 4u);
  EXPECT_NEAR(low[0]->rect.y, YOf(vmin, 170), 1e-6);
  EXPECT_NEAR(low[1]->rect.y, YOf(vmin, 170) + 18, 1e-6);
  const double yM = YOf(std::sqrt(1.3) * vmin, 170);
  EXPECT_NE(LineBetween(w, "EADI", YELLOW, {0.155 * W, yM}, {0.175 * W, yM}, 1e-6), nullptr);
  EXPECT_NE(LineBetween(w, "EADI", YELLOW, {0.175 * W, yM}, {0.175 * W, YOf(vmin, 170)}, 1e-6), nullptr);
  Speed(330);
  // A garbage gross weight puts the minimum speed far off: a bounded bar.
  w.Perf().grossWeight = 1e30f;
  w.Draw();
  EXPECT_LE(Fills(w, "EADI", RED).size(), 3u + 12u);
  w.Perf().grossWeight = std::numeric_limits<float>::infinity();
  w.Draw();
  EXPECT_EQ(Fills(w, "EADI", RED).size(), 3u) << "no bar for an infinite limit";
}

TEST_F(EadiSpeedTapeTest, FlapManoeuvreAndApproachMarkersAfterLiftoff) {
  Speed(170);
  w.Perf().grossWeight = 330;  // reference 148
  w.SetToken(simtoken::kAltitudeFt, 3000);
  const int32_t now = static_cast<int32_t>(w.Sim().Token(simtoken::kTickCount.id));
  struct Case {
    double flaps;
    int32_t speed;
  } cases[] = {{0, 228}, {1639, 208}, {3949, 188}, {9081, 168}};
  w.Systems().liftoffTick = now - 300;
  for (const Case& c : cases) {
    w.SetToken(simtoken::kFlapHandle, c.flaps);
    w.Draw();
    const double y = YOf(c.speed, 170);
    const bool inside = y > YT && y < YB;
    EXPECT_EQ(TextAt(w, "EADI", "F", {0.195 * W, y - 0.02 * H}) != nullptr, inside) << "flaps " << c.flaps;
  }
  w.SetToken(simtoken::kFlapHandle, 9082);
  w.Draw();
  EXPECT_TRUE(w.Texts("EADI", "F").empty()) << "beyond flaps 20 no marker";
  // 1200 ticks after liftoff the approach speed takes the takeoff markers' place.
  w.Perf().v1 = 150;
  w.Perf().vr = 155;
  w.Perf().v2 = 160;
  w.ApproachRef().vref = 160;
  w.Systems().liftoffTick = now - 1300;
  w.Draw();
  EXPECT_TRUE(w.Texts("EADI", "1").empty());
  EXPECT_NE(TextAt(w, "EADI", "R", {0.195 * W, YOf(160, 170) - 0.02 * H}), nullptr);
}

TEST_F(EadiSpeedTapeTest, GroundSpeedBlockAndNoTapeWithoutThePerformanceRecord) {
  Speed(140);
  w.SetToken(simtoken::kOnGround, 1);
  w.SetToken(simtoken::kGroundVelocity, 100);
  w.Draw();
  EXPECT_NE(TextAt(w, "EADI", "GS", {0.195 * W + 3, YB}), nullptr);
  EXPECT_NE(TextAt(w, "EADI", " 60", {0.195 * W + 3, 0.93 * H}), nullptr);
  w.Block().fmcPointers()->perfAct = nullptr;
  w.Draw();
  EXPECT_TRUE(w.Texts("EADI", "GS").empty());
  EXPECT_TRUE(w.Texts("EADI", " 60").empty());
  w.PublishFmc();
}

class EadiFastSlowTest : public EadiSpeedTapeTest {
 protected:
  void SetUp() override {
    EadiSpeedTapeTest::SetUp();
    w.Systems().optionBits = 0;
  }
  // The pointer's centre y, or NaN without one.
  double PointerY() {
    for (const gfx::Primitive* p : Outlines(w, "EADI", MAGENTA))
      if (p->points.size() == 4) return (p->points[0].y + p->points[1].y) / 2;
    return NaN;
  }
};

TEST_F(EadiFastSlowTest, DeviationUpToTenKnots) {
  const double cy = 129, d = H / 6;
  Speed(145);
  struct Case {
    uint16_t selected;
    double offset;
  } cases[] = {{150, d / 2}, {140, -d / 2}, {200, d}, {100, -d}, {145, 0}};
  for (const Case& c : cases) {
    w.Autoflight().selectedSpeed = c.selected;
    w.Draw();
    EXPECT_NEAR(PointerY(), cy + c.offset, 1e-6) << c.selected;
  }
  EXPECT_NE(TextAt(w, "EADI", "S", {7 * S, cy + 1.35 * d}), nullptr);
  EXPECT_NE(TextAt(w, "EADI", "F", {7 * S, cy - 1.3 * d}), nullptr);
  // No pointer slow, in the takeoff mode, or for a Mach target while parked.
  Speed(50);
  w.Draw();
  EXPECT_TRUE(std::isnan(PointerY()));
  Speed(145);
  w.Autoflight().pitchMode = PITCH_MODE_TO;
  w.Draw();
  EXPECT_TRUE(std::isnan(PointerY()));
  w.Autoflight().pitchMode = PITCH_MODE_NONE;
  w.Autoflight().speedIsMach = 1;
  w.SetToken(simtoken::kMach, 0);
  w.Draw();
  EXPECT_TRUE(std::isnan(PointerY()));
  EXPECT_EQ(w.Canvas("EADI").DroppedCalls(), 0);
}

TEST_F(EadiFastSlowTest, WithoutTheAutoflightRecordTheDeviationIsFromToken116) {
  void* kept = w.Block().slot[SLOT_AUTOFLIGHT];
  w.Block().slot[SLOT_AUTOFLIGHT] = nullptr;
  w.Open("EADI", "EADI_NOAF", "CP");
  w.Block().slot[SLOT_AUTOFLIGHT] = kept;
  w.Sim().CloseGauge("EADI");
  Speed(145);
  w.SetToken(simtoken::kFallbackAirspeed, 150);
  w.Draw();
  bool found = false;
  for (const gfx::Primitive* p : w.Canvas("EADI_NOAF").Primitives().empty()
                                     ? std::vector<const gfx::Primitive*>{}
                                     : Outlines(w, "EADI_NOAF", MAGENTA))
    if (p->points.size() == 4) found = std::fabs((p->points[0].y + p->points[1].y) / 2 - (129 + H / 12)) < 1e-6;
  EXPECT_TRUE(found);
}

}  // namespace
