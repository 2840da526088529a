// The MAP, PLAN and expanded modes drawn by the loaded module: compass arc and
// heading box, trend vector, altitude range arc, path deviation, the flags
// without IRS, and the expanded ILS scales.
#include <gtest/gtest.h>

#include <cmath>

#include "common/fmc/fmc_state_enums.h"
#include "common/sim/sim_tokens.h"
#include "tests/hsiview/map_world.h"

namespace map_modes_test {

using avtest::kAmber;
using avtest::kGreen;
using avtest::kMagenta;
using avtest::kWhite;
using avtest::MapWorld;
using gfx::PrimitiveKind;

constexpr double kCx = 138, kCy = 272, kR = 240;

class MapModesTest : public ::testing::Test, public MapWorld {};

TEST_F(MapModesTest, TrackUpWithTheHeadingPointerBeside) {
  Track(90, 300);
  w.SetHeading(95);
  Draw();
  const gfx::Primitive* value = Text("090");
  ASSERT_NE(value, nullptr);
  EXPECT_NEAR(value->anchor.x, kCx, 0.01);
  EXPECT_NEAR(value->anchor.y, kCy - kR - 18, 0.01);
  ASSERT_NE(Text("TRK"), nullptr);
  EXPECT_EQ(Text("TRK")->colour, kGreen);
  EXPECT_EQ(Count("HDG"), 0u);
  // The heading pointer's tip 5 degrees right of the arc top.
  const double a = 5 * 3.141592654 / 180;
  const auto tips = w.NearOfKind("EHSI", PrimitiveKind::kPolygon, {kCx + kR * std::sin(a), kCy - kR * std::cos(a)}, 0.05);
  EXPECT_FALSE(tips.empty());
  // The compass numerals: 9 at the top, 12 and 6 at the arc's ends are outside the window.
  EXPECT_EQ(Count("9"), 1u);
  EXPECT_EQ(Count("12"), 1u);
  EXPECT_EQ(Count("15"), 0u);
  EXPECT_EQ(Count("3"), 0u);
}

TEST_F(MapModesTest, AdfPointerTurnsWithTheHeadingOffset) {
  Track(90, 300);
  w.SetHeading(95);
  w.Electrical().leftBusPower = ELECTRICAL_POWERED;
  w.SetCalculator("ADF RADIAL:1", 0);
  w.SetCalculator("ADF SIGNAL:1", 1);
  Draw();
  // Radial 0: the head along the heading, 5 degrees right of the arc top.
  const double a = 5 * 3.141592654 / 180;
  const gfx::Point head{kCx + (kR + 8) * std::sin(a), kCy - (kR + 8) * std::cos(a)};
  bool found = false;
  for (const gfx::Primitive* p : InColour(PrimitiveKind::kPath, kGreen))
    for (const gfx::Point& q : p->points) found = found || std::hypot(q.x - head.x, q.y - head.y) < 0.05;
  EXPECT_TRUE(found);
  w.SetCalculator("ADF SIGNAL:1", 0);
  Draw();
  EXPECT_TRUE(InColour(PrimitiveKind::kPath, kGreen).empty()) << "no signal, no pointer";
}

TEST_F(MapModesTest, AlignModeCompassWithoutNumerals) {
  IrsInvalid();
  w.Irs().irsMode[w.Irs().irsSourceCapt] = 4;
  Draw();
  EXPECT_NE(Text("---"), nullptr);
  ASSERT_NE(Text("TRK"), nullptr);
  EXPECT_EQ(Text("TRK")->colour, kGreen);
  EXPECT_NE(Text("TRU"), nullptr);
  EXPECT_EQ(Count("MAP"), 0u) << "no MAP flag while the IRS aligns";
  EXPECT_EQ(Count("3"), 0u);
  EXPECT_EQ(Count("33"), 0u);
  // The compass ring, drawn on its own.
  bool compass = false;
  for (const gfx::Primitive* p : InColour(PrimitiveKind::kEllipse, kWhite))
    compass = compass || (p->rect.w == 2 * kR && p->rect.h == 2 * kR);
  EXPECT_TRUE(compass);
}

TEST_F(MapModesTest, HeadingReadoutRoundsToZero) {
  Track(359.6, 300);
  Draw();
  EXPECT_NE(Text("000"), nullptr);
  EXPECT_EQ(Count("360"), 0u);
}

TEST_F(MapModesTest, TrendVectorByRangeAndAfterTheBank) {
  Track(0, 300);
  w.SetToken(simtoken::kBank, 20);
  w.SetToken(simtoken::kTickCount, 1000);
  auto arcs = [&] { return InColour(PrimitiveKind::kArc, kWhite).size(); };
  const struct {
    int range;
    size_t segments;
  } cases[] = {{10, 1}, {20, 2}, {40, 3}, {80, 3}};
  for (const auto& c : cases) {
    Range(c.range);
    Draw();
    EXPECT_EQ(arcs(), c.segments) << c.range;
  }
  // The last bank one tick after start (each frame counts one); wings level
  // after it: the vector stays 90 ticks. Across the counter's wrap the elapsed
  // count adds 65535 to a counter of 65536: one tick more there.
  const struct {
    double start;
    int offAfter;
  } level[] = {{5000.0, 91}, {65500.0, 92}};
  for (const auto& c : level) {
    w.SetToken(simtoken::kBank, 20);
    w.SetToken(simtoken::kTickCount, c.start);
    Draw();
    w.SetToken(simtoken::kBank, 0.5);
    w.SetToken(simtoken::kTickCount, std::fmod(c.start + 90, 65536.0));  // drawn 90 ticks after the bank
    Draw();
    EXPECT_EQ(arcs(), 3u) << c.start;
    w.SetToken(simtoken::kTickCount, std::fmod(c.start + c.offAfter, 65536.0));
    Draw();
    EXPECT_EQ(arcs(), 0u) << c.start;
  }
  // A bank of 180.5 is -179.5: a left bank, centred right of the aircraft.
  w.SetToken(simtoken::kBank, 180.5);
  w.SetToken(simtoken::kTickCount, 2000);
  Draw();
  ASSERT_EQ(arcs(), 3u);
  EXPECT_NEAR(InColour(PrimitiveKind::kArc, kWhite)[0]->rect.x, kCx, 0.01);
}

// Without air data the segment length has no source: the frame goes on without it.
TEST_F(MapModesTest, TrendVectorNeedsTheAirData) {
  Track(0, 300);
  w.SetToken(simtoken::kBank, 20);
  w.SetToken(simtoken::kTickCount, 1000);
  w.Systems().airData = nullptr;
  Draw();
  EXPECT_TRUE(InColour(PrimitiveKind::kArc, kWhite).empty());
  EXPECT_NE(Text("000"), nullptr);
  w.Systems().airData = &w.AirData();
}

TEST_F(MapModesTest, AltitudeRangeArcWithinTheRange) {
  Track(0, 300);
  w.SetToken(simtoken::kAltitudeFt, 10000);
  w.Autoflight().selectedAltitude = 5000;
  w.SetToken(simtoken::kVerticalSpeed, -1000 / 0.7689);
  Range(40);
  Draw();
  const auto arcs = InColour(PrimitiveKind::kArc, kGreen);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_NEAR(arcs[0]->rect.y, kCy - 25.0 * kR / 40, 0.5) << "apex on the track line at 25 nm";
  EXPECT_NEAR(arcs[0]->startDeg, 225, 1e-6);
  Range(20);
  Draw();
  EXPECT_TRUE(InColour(PrimitiveKind::kArc, kGreen).empty());
}

TEST_F(MapModesTest, PathDeviationInDescent) {
  Track(0, 300);
  w.FmcState().vnavPhase = VNAV_DESCENT;
  w.Autoflight().pitchMode = PITCH_MODE_VS;
  w.Systems().verticalDeviation = 1000;
  Draw();
  const auto pointer = w.NearOfKind("EHSI", PrimitiveKind::kPolygon, {0.9 * 276 + 1, 0.85 * 320}, 0.01);
  ASSERT_EQ(pointer.size(), 1u) << "the pointer stops at the scale's end";
  EXPECT_EQ(pointer[0]->pen->argb, kMagenta);
  w.FmcState().vnavPhase = VNAV_CRUISE;
  Draw();
  EXPECT_TRUE(w.NearOfKind("EHSI", PrimitiveKind::kPolygon, {0.9 * 276 + 1, 0.85 * 320}, 0.01).empty());
}

TEST_F(MapModesTest, WithoutIrsPlanKeepsTheRouteAndMapShowsTheFlag) {
  NorthRoute(w.Rte1(), 3);
  w.FmcState().activeRouteState = 1;
  IrsInvalid();
  Mode(EFIS_MODE_PLAN);
  Draw();
  EXPECT_EQ(Count("W2"), 1u) << "PLAN draws the route without IRS";
  EXPECT_EQ(Count("MAP"), 0u);
  EXPECT_NE(Text("N"), nullptr) << "the north arrow";
  Mode(EFIS_MODE_MAP);
  Draw();
  EXPECT_EQ(Count("W2"), 0u);
  ASSERT_NE(Text("MAP"), nullptr);
  EXPECT_EQ(Text("MAP")->colour, kAmber);
  EXPECT_NE(Text("------z"), nullptr);
  EXPECT_NE(Text("---nm"), nullptr);
  ASSERT_NE(Text("TRK"), nullptr);
  EXPECT_EQ(Text("TRK")->colour, kAmber);
}

// The autoflight record missing at connect: neither item that reads it is
// drawn, the frame goes on.
TEST_F(MapModesTest, WithoutAutoflightNoRangeArcNorPathDeviation) {
  void* autoflight = w.Block().slot[SLOT_AUTOFLIGHT];
  w.Block().slot[SLOT_AUTOFLIGHT] = nullptr;
  Track(0, 300);
  w.SetToken(simtoken::kAltitudeFt, 10000);
  w.SetToken(simtoken::kVerticalSpeed, -1000 / 0.7689);
  w.FmcState().vnavPhase = VNAV_DESCENT;
  w.Systems().verticalDeviation = 100;
  Draw();
  w.Block().slot[SLOT_AUTOFLIGHT] = autoflight;
  EXPECT_TRUE(InColour(PrimitiveKind::kArc, kGreen).empty());
  EXPECT_TRUE(w.NearOfKind("EHSI", PrimitiveKind::kPolygon, {0.9 * 276 + 1, 0.725 * 320 + 10}, 0.01).empty());
  EXPECT_NE(Text("000"), nullptr);
}

// No NAV radio record: the expanded VOR mode draws its compass without a bar.
TEST_F(MapModesTest, VorExpandedWithoutTheNavRadioRecord) {
  w.FmcState().navRadio = nullptr;
  Mode(EFIS_MODE_VOR_EXPANDED);
  w.SetStation(0, "SEA", NAVAID_KIND_VOR_DME, 47.5, -122.0, 0.1f, 10);
  Draw();
  EXPECT_NE(Text("HDG"), nullptr);
  EXPECT_NE(Text("000"), nullptr);
  w.FmcState().navRadio = &w.NavRadio();
}

TEST_F(MapModesTest, VorExpandedToFromAndDeviation) {
  Mode(EFIS_MODE_VOR_EXPANDED);
  Track(90, 300);
  w.SetHeading(90);
  w.NavRadio().leftCourse = 90;
  w.NavRadio().leftTuning = 0;
  w.SetStation(0, "SEA", NAVAID_KIND_VOR_DME, 47.0, -121.7, 85 * 3.141592654 / 180, 12);
  auto drawn = [&] {
    size_t triangles = 0, bars = 0;
    for (const gfx::Primitive* p : Canvas().OfKind(PrimitiveKind::kPolygon)) {
      if (p->pen && p->pen->argb == kWhite && p->points.size() == 4 &&
          std::hypot(p->points[0].x - kCx, p->points[0].y - (kCy - 26)) < 0.05)
        ++triangles;
      if (p->pen && p->pen->argb == kMagenta && p->points.size() == 5) ++bars;
    }
    return std::make_pair(triangles, bars);
  };
  Draw();
  EXPECT_EQ(drawn(), std::make_pair(size_t{1}, size_t{1})) << "TO triangle on the course line, and the bar";
  w.NavRadio().leftTuning = 1;
  Draw();
  EXPECT_EQ(drawn(), std::make_pair(size_t{0}, size_t{0})) << "while the receiver retunes";
}

TEST_F(MapModesTest, IlsExpandedWithoutTheLocalizerBit) {
  Mode(EFIS_MODE_ILS_EXPANDED);
  w.SetToken(simtoken::kNav1Signal, 1);
  w.SetToken(simtoken::kLocalizerDeviation, 50);
  w.SetToken(simtoken::kGlideslopeValid, 1);
  w.SetToken(simtoken::kNav1ReceiverFlags, 0);
  Draw();
  auto bars = [&] {
    size_t n = 0;
    for (const gfx::Primitive* p : InColour(PrimitiveKind::kPolygon, kMagenta)) n += p->points.size() == 5;
    return n;
  };
  EXPECT_EQ(bars(), 0u) << "no localizer: no deviation bar";
  const double x0 = 0.94 * 276, y0 = 1.5 * 168;
  EXPECT_FALSE(w.NearOfKind("EHSI", PrimitiveKind::kRectangle, {x0, y0 - 1.5}, 0.01).empty()) << "glideslope scale";
  ASSERT_NE(Text("HDG"), nullptr);
  w.SetToken(simtoken::kNav1ReceiverFlags, 0x80);
  Draw();
  EXPECT_EQ(bars(), 1u);
}

}  // namespace map_modes_test
