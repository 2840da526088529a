// TCAS traffic on the MAP display from the traffic array, drawn by the loaded
// module: symbols and tags by threat, the filters, the annunciations, the test
// pattern and the failure flag.
#include <gtest/gtest.h>

#include <cmath>

#include "common/sim/sim_tokens.h"
#include "tests/hsiview/map_world.h"

namespace traffic_test {

using avtest::kMapLon;
using avtest::kWhite;
using avtest::MapWorld;
using avtest::NorthOf;
using gfx::PrimitiveKind;

// The aircraft's place on the canvas, in pixels. Canvas y grows downward, so a target ahead has a
// smaller y than kCy; at range 10 the 240 px to the range give 24 px per nm.
constexpr double kCx = 138, kCy = 272;
const gfx::Argb kRed = gfx::MakeArgb(255, 64, 64);
const gfx::Argb kYellow = gfx::MakeArgb(255, 255, 0);

// Puts the target on the aircraft's own meridian, so with the track at 0 it is drawn straight
// above the aircraft and northNm alone sets its y. In these tests threat 1 is a proximate target,
// 2 a traffic advisory and 3 a resolution advisory.
TrafficEntry Target(int id, double northNm, int32_t relativeAltitude, int32_t threat, int32_t sense = 0) {
  TrafficEntry e{};
  e.objectId = id;
  e.latitude = NorthOf(northNm);
  e.longitude = kMapLon;
  e.relativeAltitude = relativeAltitude;
  e.threatLevel = threat;
  e.verticalSense = sense;
  e.resultFlag = 1;
  return e;
}

class TrafficTest : public ::testing::Test, public MapWorld {
 protected:
  // The radio altitude, 3000 ft passed in metres, lies well above the 900 ft at which the
  // annunciation test expects TA ONLY.
  void SetUp() override {
    Track(0, 300);
    Range(10);
    w.Systems().tcasMode = TCAS_MODE_TA_RA;
    w.Systems().efisSettings[0].tfcSwitch = 1;
    w.Electrical().leftBusPower = ELECTRICAL_POWERED;
    w.SetToken(simtoken::kRadioAltitudeM, 3000 * 0.3048);
  }
};

// Tags read in hundreds: -1000 gives -10, 200 gives +02, and 40 gives 00 with no sign. A lower
// target's tag hangs by its top edge under the symbol, at y 272 - 120 + 6 = 158; a higher or level
// one's stands on its bottom edge over it, for +02 at 272 - 60 - 6 = 206.
TEST_F(TrafficTest, RelativeAltitudeTagsAboveAndBelow) {
  // 5 nm ahead at range 10: 120 px above the aircraft; the tag corners are rx / 40 = 6 px off.
  w.SetTraffic({Target(1, 5, -1000, 0), Target(2, 2.5, 200, 2), Target(3, 7.5, 40, 1)});
  Draw();
  const gfx::Primitive* below = Text("-10");
  ASSERT_NE(below, nullptr);
  EXPECT_NEAR(below->anchor.x, kCx - 6, 0.5);
  EXPECT_NEAR(below->anchor.y, kCy - 120 + 6, 0.5);
  EXPECT_EQ(below->options.v, gfx::VAnchor::kTop);
  const gfx::Primitive* above = Text("+02");
  ASSERT_NE(above, nullptr);
  EXPECT_NEAR(above->anchor.y, kCy - 60 - 6, 0.5);
  EXPECT_EQ(above->options.v, gfx::VAnchor::kBottom);
  EXPECT_EQ(above->colour, kYellow);
  ASSERT_NE(Text("00"), nullptr);
  EXPECT_EQ(Text("00")->options.v, gfx::VAnchor::kBottom);
}

TEST_F(TrafficTest, FiltersByAltitudeSwitchAndRange) {
  // 2740 and 2741 would both read +27, so a count of 1 is needed to show that one was dropped. The
  // entry at -2741 is dropped although its threat is 3.
  w.SetTraffic({Target(1, 5, 2741, 2), Target(2, 5, -2741, 3), Target(3, 4, 2740, 2), Target(4, 3, 500, 1),
                Target(5, 2, 600, 2), Target(6, 12, 700, 3)});
  Draw();
  EXPECT_EQ(Count("+27"), 1u) << "2740 drawn, 2741 and -2741 not";
  EXPECT_EQ(Count("-27"), 0u);
  EXPECT_EQ(Count("+05"), 1u);
  EXPECT_EQ(Count("+07"), 0u) << "beyond the range";
  w.Systems().efisSettings[0].tfcSwitch = 0;
  Draw();
  EXPECT_EQ(Count("+05"), 0u) << "a proximate target with TFC off";
  EXPECT_EQ(Count("+06"), 1u) << "a traffic advisory with TFC off";
}

TEST_F(TrafficTest, Annunciations) {
  w.SetToken(simtoken::kRadioAltitudeM, 900 * 0.3048);
  Draw();
  EXPECT_NE(Text("TFC"), nullptr);
  EXPECT_NE(Text("TA ONLY"), nullptr);
  w.SetToken(simtoken::kRadioAltitudeM, 1200 * 0.3048);
  Draw();
  EXPECT_NE(Text("TFC"), nullptr);
  EXPECT_EQ(Count("TA ONLY"), 0u);
  w.Systems().tcasMode = TCAS_MODE_OFF;
  Draw();
  EXPECT_NE(Text("TCAS OFF"), nullptr);
  // A resolution advisory in the first entry raises red TRAFFIC.
  w.Systems().tcasMode = TCAS_MODE_TA_RA;
  w.SetTraffic({Target(1, 5, 300, 3), Target(2, 4, 300, 2)});
  Draw();
  ASSERT_NE(Text("TRAFFIC"), nullptr);
  EXPECT_EQ(Text("TRAFFIC")->colour, kRed);
  // The first entry is now only proximate, so the yellow has to come from the advisory in the
  // second.
  w.SetTraffic({Target(1, 5, 300, 1), Target(2, 4, 300, 2)});
  Draw();
  EXPECT_EQ(Text("TRAFFIC")->colour, kYellow);
}

TEST_F(TrafficTest, TestPatternAndItsModeZero) {
  w.Systems().tcasTest = 1;
  w.Systems().tcasMode = TCAS_MODE_OFF;
  Draw();
  EXPECT_NE(Text("TCAS TEST"), nullptr);
  EXPECT_EQ(Count("-10"), 0u) << "mode 0: no targets";
  w.Systems().tcasMode = TCAS_MODE_TA_RA;
  Draw();
  // The resolution advisory 2 nm at three o'clock, the traffic advisory at nine.
  const gfx::Primitive* ra = Text("-10");
  ASSERT_NE(ra, nullptr);
  EXPECT_EQ(ra->colour, kRed);
  // 2 nm at 24 px per nm is 48 px, so the tag is expected at x 138 + 48 - 6 = 180.
  EXPECT_NEAR(ra->anchor.x, kCx + 48 - 6, 1.0);
  EXPECT_NEAR(ra->anchor.y, kCy + 6, 1.0);
  const gfx::Primitive* ta = Text("-02");
  ASSERT_NE(ta, nullptr);
  EXPECT_NEAR(ta->anchor.x, kCx - 48 - 6, 1.0);
  EXPECT_NE(Text("+10"), nullptr);
  EXPECT_NE(Text("+02"), nullptr);
  w.Systems().tcasTest = 0;
}

TEST_F(TrafficTest, TargetNearTheRangeIsCutByTheClip) {
  w.SetTraffic({Target(1, 9.5, 300, 3)});
  Draw();
  const gfx::Primitive* tag = Text("+03");
  ASSERT_NE(tag, nullptr);
  // The symbol's centre, at y 272 - 228 = 44. Clipped primitives are still recorded, so the tag is
  // found by its text and the clip shows only through VisibleAt.
  const gfx::Point at{kCx, kCy - 0.95 * 240};
  EXPECT_FALSE(tag->VisibleAt(at));
  bool square = false;
  for (const gfx::Primitive* p : Canvas().OfKind(PrimitiveKind::kFillRect))
    square = square || (p->brush && p->brush->argb == kRed && !p->VisibleAt(at));
  EXPECT_TRUE(square);
}

TEST_F(TrafficTest, FailureFlags) {
  w.SetTraffic({Target(1, 5, 300, 3)});
  struct Case {
    const char* what;
    void (*set)(avtest::DisplayWorld&);
  };
  const Case cases[] = {
      {"failure", [](avtest::DisplayWorld& w) { w.Systems().tcasFail = 1; }},
      {"IRS", [](avtest::DisplayWorld& w) { w.Irs().irsLatitude[w.Irs().irsSourceCapt] = 95; }},
      {"power", [](avtest::DisplayWorld& w) { w.Electrical().leftBusPower = 1; }},
  };
  for (const Case& c : cases) {
    c.set(w);
    Draw();
    ASSERT_NE(Text("TCAS FAIL"), nullptr) << c.what;
    EXPECT_EQ(Count("+03"), 0u) << c.what;
    EXPECT_EQ(Count("TRAFFIC"), 0u) << c.what;
    // All three inputs are put back whichever case ran: a condition left over would raise TCAS
    // FAIL in the next case and hide whether that case raises it itself.
    w.Systems().tcasFail = 0;
    w.SetPosition(avtest::kMapLat, kMapLon);
    w.Electrical().leftBusPower = ELECTRICAL_POWERED;
  }
}

// An unpublished traffic array: annunciations only.
TEST_F(TrafficTest, NoTrafficArray) {
  w.Systems().trafficArray = nullptr;
  Draw();
  EXPECT_NE(Text("TFC"), nullptr);
  EXPECT_EQ(Count("TRAFFIC"), 0u);
}

}  // namespace traffic_test
