// The map's navaid, airport and waypoint symbols on a world filled by the test,
// drawn in MAP mode on the recording canvas and found by their labels.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/display_world.h"

namespace {

using avtest::DisplayWorld;
using avtest::NavaidEntry;
using avtest::PlaceEntry;

constexpr float kLat = 47.0f, kLon = -122.0f;
const gfx::Argb kSymbolBlue = gfx::MakeArgb(0, 200, 255);
const gfx::Argb kTunedGreen = gfx::MakeArgb(0, 255, 0);

// nm north of the aircraft, in degrees of latitude.
float North(double nm) { return kLat + static_cast<float>(nm / 60.0); }

class MapSymbolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Systems().efisSettings[0].mode = EFIS_MODE_MAP;
    w.SetPosition(kLat, kLon);
    w.SetHeading(0);
    Range(80);
    Options(8);
  }
  void Range(int nm) { w.Systems().efisSettings[0].rangeIndex = nm == 80 ? 3 : nm == 40 ? 2 : 1; }
  void Options(int bits) { w.Systems().efisSettings[0].mapOptions = bits; }
  void Draw() {
    // A new display fades up from 5 to full brightness first.
    if (!w.Sim().FindGauge("EHSI")) {
      w.Open("EHSI", "EHSI", "CP");
      w.Draw(27);
    }
    w.Draw();
  }
  size_t Labels(const std::string& ident) { return w.Texts("EHSI", ident).size(); }
  DisplayWorld w{"hsiview"};
};

TEST_F(MapSymbolsTest, NavaidsByClassAndRange) {
  w.SetNavaids({{North(20), kLon, 2, 'L', "LOW"}, {North(70), kLon, 3, 'H', "HIGH"}, {North(75), kLon, 1, 'H', "FAR"},
                {North(30), kLon, 2, 'T', "TRM"}});
  Draw();
  EXPECT_EQ(Labels("LOW"), 0u) << "a low station at range 80";
  EXPECT_EQ(Labels("TRM"), 0u);
  ASSERT_EQ(Labels("HIGH"), 1u) << "a high station within 72 nm";
  EXPECT_EQ(w.Text("EHSI", "HIGH")->colour, kSymbolBlue);
  EXPECT_EQ(Labels("FAR"), 0u) << "beyond 0.9 of the range";
  Range(40);
  Draw();
  EXPECT_EQ(Labels("LOW"), 1u);
  EXPECT_EQ(Labels("TRM"), 1u);
  EXPECT_EQ(Labels("HIGH"), 0u);
}

TEST_F(MapSymbolsTest, SixtyMilesAwayOnlyAtTheLargerRange) {
  w.SetNavaids({{North(-60), kLon, 2, 'H', "SIXTY"}});
  Draw();
  EXPECT_EQ(Labels("SIXTY"), 1u);
  Range(40);
  Draw();
  EXPECT_EQ(Labels("SIXTY"), 0u);
}

TEST_F(MapSymbolsTest, TunedStationDrawnOnceInGreen) {
  w.SetNavaids({{North(10), kLon, 3, 'H', "SEA"}, {North(12), kLon, 2, 'H', "OLM"}});
  w.SetStation(0, "SEA", NAVAID_KIND_VOR_DME, North(10), kLon);
  Draw();
  const auto sea = w.Texts("EHSI", "SEA");
  ASSERT_EQ(sea.size(), 1u);
  EXPECT_EQ(sea[0]->colour, kTunedGreen);
  EXPECT_EQ(w.Text("EHSI", "OLM")->colour, kSymbolBlue);
}

TEST_F(MapSymbolsTest, EmptyBandHidesTheTunedStationsToo) {
  w.SetNavaids({{North(600), kLon, 2, 'H', "NORTH"}});
  w.SetStation(0, "SEA", NAVAID_KIND_VOR_DME, North(10), kLon);
  Draw();
  EXPECT_EQ(Labels("SEA"), 0u);
  Options(0);  // STA off: the tuned stations alone
  Draw();
  EXPECT_EQ(Labels("SEA"), 1u);
}

TEST_F(MapSymbolsTest, FirstArrayEntryIsDrawnLikeAnyOther) {
  w.SetNavaids({{North(5), kLon, 2, 'H', "FIRST"}, {North(6), kLon, 2, 'H', "NEXT"}, {North(900), kLon, 2, 'H', "X"}});
  Draw();
  EXPECT_EQ(Labels("FIRST"), 1u);
  EXPECT_EQ(Labels("NEXT"), 1u);
}

TEST_F(MapSymbolsTest, AirportsExceptTheActiveRoutesEnds) {
  w.SetAirports({{North(10), kLon, "KPDX"}, {North(20), kLon, "KOLM"}, {North(15), kLon, "KSEA"}});
  std::memcpy(w.Rte1().origin, "KSEA", 5);
  std::memcpy(w.Rte1().destination, "KPDX", 5);
  w.FmcState().activeRouteState = 1;
  Options(4);
  Draw();
  EXPECT_EQ(Labels("KPDX"), 0u);
  EXPECT_EQ(Labels("KSEA"), 0u);
  EXPECT_EQ(Labels("KOLM"), 1u);
  w.FmcState().activeRouteState = 0;
  Draw();
  EXPECT_EQ(Labels("KPDX"), 1u);
  EXPECT_EQ(Labels("KSEA"), 1u);
}

TEST_F(MapSymbolsTest, WaypointsOnlyUpToForty) {
  w.SetWaypoints({{North(10), kLon, "ALPHA"}});
  Options(1);
  Draw();
  EXPECT_EQ(Labels("ALPHA"), 0u);
  Range(40);
  Draw();
  EXPECT_EQ(Labels("ALPHA"), 1u);
  EXPECT_EQ(w.Text("EHSI", "ALPHA")->colour, kSymbolBlue);
}

// The longitude pre-test compared raw degrees with 2 T: symbols within range
// vanished across the antimeridian and at high latitudes.
TEST_F(MapSymbolsTest, AcrossTheAntimeridianAndFarNorth) {
  struct Case {
    float lat, lon, navLat, navLon;
    int range;
  } cases[] = {
      {0.0f, 179.8f, 0.0f, -179.8f, 40},  // 24 nm east, across 180
      {70.0f, 10.0f, 70.0f, 12.9f, 80},   // 59.5 nm east at 70 N
  };
  for (const Case& c : cases) {
    w.SetPosition(c.lat, c.lon);
    Range(c.range);
    w.SetNavaids({{c.navLat, c.navLon, 2, 'H', "EDGE"}});
    Draw();
    EXPECT_EQ(Labels("EDGE"), 1u) << c.lat << " " << c.lon;
  }
}

TEST_F(MapSymbolsTest, IdentsAreReadWithinTheirEntries) {
  // A station ident filling all 8 characters of its entry, with no NUL.
  w.SetNavaids({{North(10), kLon, 2, 'H', "ABC"}});
  NearbyNavaid& tuned = w.Systems().nearbyNavaids[0];
  w.SetStation(0, "", NAVAID_KIND_VOR, North(20), kLon);
  std::memcpy(tuned.ident, "LONGNAME", 8);
  Draw();
  EXPECT_EQ(Labels("LONGNAME"), 1u);
}

}  // namespace
