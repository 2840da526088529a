// The FMC's routes on the map drawn by the loaded module from test-owned
// records: styles by route state and CDU page, the PLAN centre, waypoint
// labels, holds, T/C and T/D, FIX INFO, airports and runways, and routes that
// would not fit or are damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/sim/sim_tokens.h"
#include "tests/hsiview/map_world.h"

namespace route_map_test {

using avtest::EastOf;
using avtest::kGreen;
using avtest::kMagenta;
using avtest::kMapLat;
using avtest::kMapLon;
using avtest::kWhite;
using avtest::MakeLeg;
using avtest::MapWorld;
using avtest::NorthOf;
using gfx::PrimitiveKind;

constexpr double kCx = 138, kCy = 272, kR = 240;
constexpr double kPlanX = 138, kPlanY = 168;  // the PLAN picture's centre (W / 2, H / 1.9)

class RouteMapTest : public ::testing::Test, public MapWorld {
 protected:
  void SetUp() override { Track(0, 300); }
  // Where a label of a point at (x, y) is anchored.
  static gfx::Point LabelOf(double x, double y) { return {x + 6, y + 4}; }
  void ExpectLabelAt(const std::string& text, gfx::Point at, double tolerance = 0.5) {
    const gfx::Primitive* p = Text(text);
    ASSERT_NE(p, nullptr) << text;
    EXPECT_NEAR(p->anchor.x, at.x, tolerance) << text;
    EXPECT_NEAR(p->anchor.y, at.y, tolerance) << text;
  }
};

TEST_F(RouteMapTest, ActiveRouteInMagentaWithItsActiveWaypoint) {
  auto& legs = NorthRoute(w.Rte1(), 4);
  legs[1].activeFlag = 1;
  w.FmcState().activeRouteState = 1;
  Range(40);
  Draw();
  // 5 nm a leg, 240 px for 40 nm.
  ExpectLabelAt("W1", LabelOf(kCx, kCy - 30));
  ExpectLabelAt("W3", LabelOf(kCx, kCy - 90));
  EXPECT_EQ(Text("W2")->colour, kMagenta) << "the active waypoint";
  EXPECT_EQ(Text("W3")->colour, kWhite);
  EXPECT_FALSE(InColour(PrimitiveKind::kPath, kMagenta).empty()) << "the route line";
  EXPECT_NE(Text("10.0nm"), nullptr) << "active waypoint distance";
  // 10 nm at 300 kt from 12:00:00 is two minutes.
  w.SetToken(simtoken::kUtcHour, 12);
  w.SetToken(simtoken::kUtcMinute, 0);
  w.SetToken(simtoken::kUtcSecond, 0);
  Draw();
  EXPECT_NE(Text("1202.0z"), nullptr);
  w.SetToken(simtoken::kOnGround, 1);
  Draw();
  EXPECT_NE(Text("------z"), nullptr) << "on the ground";
}

TEST_F(RouteMapTest, ModifiedRouteShowsTheBackupActiveAndRte1OnlyOnItsPages) {
  auto& backup = NorthRoute(w.ModBackup(), 3, "B");
  backup[2].activeFlag = 1;
  NorthRoute(w.Rte1(), 3, "M");
  w.FmcState().activeRouteState = 3;
  Draw();
  EXPECT_EQ(Text("B3")->colour, kMagenta);
  EXPECT_EQ(Count("M2"), 0u) << "RTE 1 not shown on the CDU";
  EXPECT_NE(Text("15.0nm"), nullptr) << "active waypoint data from the backup";
  EXPECT_FALSE(InColour(PrimitiveKind::kPath, kMagenta).empty());
  Page(9);
  w.FmcState().legsRouteShown = 1;
  Draw();
  ASSERT_EQ(Count("M2"), 1u);
  EXPECT_EQ(Text("M2")->colour, kWhite);
  bool dashed = false;
  for (const gfx::Primitive* p : InColour(PrimitiveKind::kPath, kWhite)) dashed = dashed || !p->pen->dashes.empty();
  EXPECT_TRUE(dashed) << "RTE 1 in white dashes";
  Page(8);
  w.FmcState().rteRouteShown = 1;
  Draw();
  EXPECT_EQ(Count("M2"), 1u);
  w.FmcState().rteRouteShown = 2;
  Draw();
  EXPECT_EQ(Count("M2"), 0u);
}

TEST_F(RouteMapTest, PlanCentredOnTheLegsStep) {
  auto& legs = NorthRoute(w.Rte1(), 5);
  legs[0].activeFlag = 1;
  w.FmcState().activeRouteState = 1;
  Mode(EFIS_MODE_PLAN);
  Page(9);
  w.FmcState().legsRouteShown = 1;
  w.FmcState().legsStep[0] = 3;
  Draw();
  ExpectLabelAt("W3", LabelOf(kPlanX, kPlanY));
  ExpectLabelAt("W4", LabelOf(kPlanX, kPlanY - 30));
  w.FmcState().legsStep[0] = 0;
  Draw();
  {
    SCOPED_TRACE("step 0: the active leg");
    ExpectLabelAt("W1", LabelOf(kPlanX, kPlanY));
  }
  legs[0].activeFlag = 0;
  Draw();
  {
    SCOPED_TRACE("no active leg: the aircraft");
    ExpectLabelAt("W1", LabelOf(kPlanX, kPlanY - 30));
  }
  w.FmcState().legsStep[0] = 9;
  legs[1].activeFlag = 1;
  Draw();
  {
    SCOPED_TRACE("a step beyond the route: the active leg");
    ExpectLabelAt("W2", LabelOf(kPlanX, kPlanY));
  }
}

TEST_F(RouteMapTest, ProcedurePointAndDataLabels) {
  std::vector<RouteLeg> legs{MakeLeg("(4000)", NorthOf(5), kMapLon), MakeLeg("WIN", NorthOf(10), kMapLon)};
  legs[0].procLegType = 3;
  legs[0].legKind = 11;
  legs[1].altitudeKind = 3;
  legs[1].constraintFlags = 0x11110000u;
  legs[1].altitude = 12000;
  legs[1].altitudeAbove = 10000;
  legs[1].predictedTime = 25.5f;
  SetRoute(w.Rte1(), std::move(legs));
  w.FmcState().activeRouteState = 1;
  Options(2);
  Draw();
  ASSERT_NE(Text("4000"), nullptr);
  EXPECT_EQ(Count("(4000)"), 0u);
  const auto circles = w.NearOfKind("EHSI", PrimitiveKind::kEllipse, {kCx, kCy - 30}, 0.5);
  ASSERT_EQ(circles.size(), 1u) << "the small circle of a procedure point";
  EXPECT_NEAR(circles[0]->rect.w, kR / 40, 0.01);
  EXPECT_NE(Text("WIN\n12000B\n10000A\n0130z"), nullptr);
  Options(0);
  Draw();
  EXPECT_NE(Text("WIN"), nullptr);
}

TEST_F(RouteMapTest, ClimbAndDescentPointsWithinTheRange) {
  NorthRoute(w.Rte1(), 3);
  w.FmcState().activeRouteState = 1;
  perf.tocLat = NorthOf(20);
  perf.tocLon = kMapLon;
  perf.tdLat = NorthOf(60);
  perf.tdLon = kMapLon;
  Range(40);
  Draw();
  ASSERT_NE(Text("T/C"), nullptr);
  EXPECT_EQ(Text("T/C")->colour, kGreen);
  EXPECT_EQ(Count("T/D"), 0u) << "beyond the range";
  Range(80);
  Draw();
  EXPECT_NE(Text("T/D"), nullptr);
  perf.tocLat = 0;
  Draw();
  EXPECT_EQ(Count("T/C"), 0u);
}

TEST_F(RouteMapTest, HoldFromTheHoldPathOrAFixedRacetrack) {
  auto& legs = NorthRoute(w.Rte1(), 3);
  legs[1].isHold = 1;
  legs[1].activeFlag = 1;
  legs[1].holdInboundCourse = 0;
  w.FmcState().activeRouteState = 1;
  Range(20);
  Draw();
  // The racetrack: outbound south of the fix, on the right of the inbound leg.
  auto holdArcs = [&] {
    size_t n = 0;
    for (const gfx::Primitive* p : InColour(PrimitiveKind::kPath, kMagenta))
      for (const auto& op : p->path) n += op.kind == gfx::Path::OpKind::kArc && std::fabs(op.sweep) == 180.0;
    return n;
  };
  EXPECT_EQ(holdArcs(), 2u);
  hold.state = 1;
  hold.distanceToFix = 3.25;
  hold.pointLat[0] = NorthOf(10), hold.pointLon[0] = kMapLon;
  hold.pointLat[1] = NorthOf(10), hold.pointLon[1] = EastOf(2);
  hold.pointLat[2] = NorthOf(6), hold.pointLon[2] = EastOf(2);
  hold.pointLat[3] = NorthOf(6), hold.pointLon[3] = kMapLon;
  Draw();
  EXPECT_EQ(holdArcs(), 2u);
  EXPECT_NE(Text("3.2nm"), nullptr) << "distance along the hold";
  // No hold path record published: the racetrack, and the frame goes on.
  w.FmcState().holdPath = nullptr;
  Draw();
  EXPECT_EQ(holdArcs(), 2u);
  EXPECT_NE(Text("10.0nm"), nullptr);
}

TEST_F(RouteMapTest, FixInfoCircleAndRadial) {
  NorthRoute(w.Rte1(), 2);
  w.FmcState().activeRouteState = 1;
  std::memcpy(fix1.fix.name, "SEA", 3);
  fix1.fix.lat = NorthOf(10);
  fix1.fix.lon = kMapLon;
  fix1.fix.legKind = 3;
  fix1.fixEntered = 1;
  fix1.entries[0] = {90, 5, 0, 0, 0, 0, 0, 3};
  Draw();
  ASSERT_NE(Text("SEA"), nullptr);
  ASSERT_NE(Text("5"), nullptr) << "the distance circle's label";
  ASSERT_NE(Text("90"), nullptr) << "the radial's label";
  bool circle = false, radial = false;
  const gfx::Point fix{kCx, kCy - 60};
  for (const gfx::Primitive* p : Canvas().OfKind(PrimitiveKind::kEllipse))
    circle = circle || (p->pen && !p->pen->dashes.empty() && std::fabs(p->rect.w - 2 * 5 * kR / 40) < 0.5);
  for (const gfx::Primitive* p : Canvas().OfKind(PrimitiveKind::kLine))
    if (p->pen && !p->pen->dashes.empty() && std::hypot(p->points[0].x - fix.x, p->points[0].y - fix.y) < 0.5)
      radial = radial || (p->points[1].x > fix.x + 200 && std::fabs(p->points[1].y - fix.y) < 5);
  EXPECT_TRUE(circle);
  EXPECT_TRUE(radial) << "radial 090 leaves the picture to the east";
  fix1.entries[0].kind = 2;
  Draw();
  EXPECT_EQ(Count("90"), 0u);
  EXPECT_NE(Text("5"), nullptr);
}

TEST_F(RouteMapTest, RunwayOutlineAtFortyAirportCircleAtEighty) {
  NorthRoute(w.Rte1(), 2);
  w.FmcState().activeRouteState = 1;
  AirportRunwayRecord& rw = w.Rte1().destRunway;
  std::memcpy(rw.runway, "34R", 3);
  rw.runwayLength = 9000;
  rw.runwayHeading = 340;
  rw.lat = NorthOf(30);
  rw.lon = kMapLon;
  std::memcpy(w.Rte1().destination, "KPDX", 4);
  Range(40);
  Draw();
  ASSERT_NE(Text("34R"), nullptr);
  EXPECT_EQ(Count("KPDX"), 0u);
  bool outline = false;
  for (const gfx::Primitive* p : Canvas().OfKind(PrimitiveKind::kLine))
    outline = outline || (p->pen && p->pen->width >= 10 && std::fabs(p->points[0].y - (kCy - 180)) < 0.5);
  EXPECT_TRUE(outline);
  Range(80);
  Draw();
  EXPECT_NE(Text("KPDX"), nullptr);
  EXPECT_NE(Text("34R"), nullptr);
  EXPECT_FALSE(w.NearOfKind("EHSI", PrimitiveKind::kEllipse, {kCx, kCy - 90}, 0.5).empty());
}

// A leg without a speed turns at 180 kt calibrated, as true airspeed at its
// altitude: at sea level 180 kt, higher up a wider turn.
TEST_F(RouteMapTest, SpeedZeroTurnsAt180KnotsAtTheLegsAltitude) {
  auto& legs = SetRoute(w.Rte1(), {MakeLeg("W1", NorthOf(5), kMapLon), MakeLeg("W2", NorthOf(10), kMapLon),
                                   MakeLeg("W3", NorthOf(10), EastOf(10))});
  legs[1].speed = 0;
  legs[1].altitude = 0;
  w.FmcState().activeRouteState = 1;
  Range(20);
  auto turnStart = [&]() -> double {
    for (const gfx::Primitive* p : InColour(PrimitiveKind::kPath, kMagenta))
      for (size_t i = 1; i < p->path.size(); ++i)
        if (p->path[i].kind == gfx::Path::OpKind::kArc) return p->path[i - 1].b.y;
    return NAN;
  };
  Draw();
  const double w2 = kCy - 10 * kR / 20;
  const double r180 = 180.0 * 180.0 / (std::tan(0.43625) * 11.23) / 6080.0 * kR / 20;
  EXPECT_NEAR(turnStart() - w2, r180, 0.3);
  legs[1].altitude = 30000;
  Draw();
  EXPECT_GT(turnStart() - w2, 1.4 * r180);
}

TEST_F(RouteMapTest, TwoHundredLegRouteDrawsWhole) {
  std::vector<RouteLeg> legs;
  for (int i = 1; i <= 200; ++i) legs.push_back(MakeLeg("L" + std::to_string(i), NorthOf(0.1 * i), kMapLon));
  SetRoute(w.Rte1(), std::move(legs));
  w.FmcState().activeRouteState = 1;
  Range(40);
  Draw();
  for (int i : {1, 119, 120, 150, 200}) EXPECT_EQ(Count("L" + std::to_string(i)), 1u) << i;
  // With the FROM leg in use every leg moves one entry on.
  w.Rte1().fromLeg = MakeLeg("FROM", kMapLat, kMapLon);
  w.Rte1().fromLeg.legNumber = 1;
  w.Rte1().fromMarkLat = kMapLat, w.Rte1().fromMarkLon = kMapLon;
  Draw();
  EXPECT_EQ(Count("L200"), 1u);
  EXPECT_EQ(Count("FROM"), 1u);
}

// The offset path beside a direct-to: the FROM leg the direct-to builds has a
// position and nothing else, so its offset point reads 0N 0E; the path was
// drawn from there. It starts at the offset's start point, on MAP and PLAN,
// below and above 160 nm, and a FROM leg of a passed fix keeps its own point.
TEST_F(RouteMapTest, OffsetBesideADirectToStartsAtTheOffsetStart) {
  auto& legs = NorthRoute(w.Rte1(), 4);
  RouteRecord& route = w.Rte1();
  route.offset = 2;  // the points below are 2 nm east of the legs
  for (int i = 0; i < 3; ++i) legs[i].offsetLat = NorthOf(5.0 * (i + 1)), legs[i].offsetLon = EastOf(2);
  route.fromLat = NorthOf(1), route.fromLon = kMapLon;  // where the direct-to rolls out
  route.offsetStartLat = NorthOf(1), route.offsetStartLon = EastOf(2);
  route.fromMarkLat = kMapLat, route.fromMarkLon = kMapLon;
  legs[0].activeFlag = 1;
  w.FmcState().activeRouteState = 1;
  auto offsetPoints = [&] {
    std::vector<gfx::Point> points;
    for (const gfx::Primitive* p : InColour(PrimitiveKind::kPath, kMagenta))
      if (p->pen && !p->pen->dashes.empty())
        for (const auto& op : p->path) points.insert(points.end(), {op.a, op.b});
    return points;
  };
  const struct { const char* what; bool directTo; int mode; int range; } cases[] = {
      {"direct-to, MAP 40", true, EFIS_MODE_MAP, 40},   {"direct-to, PLAN 40", true, EFIS_MODE_PLAN, 40},
      {"direct-to, MAP 320", true, EFIS_MODE_MAP, 320}, {"passed fix, MAP 40", false, EFIS_MODE_MAP, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    route.fromLeg = RouteLeg{};
    route.fromLeg.legNumber = 1;
    if (c.directTo) {
      route.fromLeg.lat = NorthOf(0.5), route.fromLeg.lon = kMapLon;
      route.fromLeg.procTurn = 1;
      std::memcpy(route.fromLeg.name, DIRECT_TO_FROM_NAME, sizeof DIRECT_TO_FROM_NAME);
    } else {
      route.fromLeg = MakeLeg("W0", NorthOf(1), kMapLon);
      route.fromLeg.legNumber = 1;
      route.fromLeg.offsetLat = NorthOf(1), route.fromLeg.offsetLon = EastOf(2);
    }
    Mode(c.mode);
    Range(c.range);
    Draw();
    const std::vector<gfx::Point> points = offsetPoints();
    ASSERT_FALSE(points.empty()) << "the offset path is drawn";
    // Every point of it on the line 2 nm east of the route, between its start
    // and W3's offset point; turn arcs of 0 degrees may end a little aside.
    const double pxPerNm = kR / c.range;
    double minX = 1e9, maxX = -1e9;
    for (const gfx::Point& q : points) minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
    EXPECT_NEAR(maxX - minX, 0, 1.0) << "one straight line";
    const double startY = (c.mode == EFIS_MODE_PLAN ? kPlanY : kCy) - 1 * pxPerNm;
    for (const gfx::Point& q : points) {
      EXPECT_LE(q.y, startY + 1.0) << "not behind the start";
      EXPECT_GE(q.y, startY - 15 * pxPerNm) << "not beyond W3";
    }
  }
}

// A leg numbered beyond the route used to land outside the point cache, and
// an entry no leg of this route filled showed the previous route's leg.
TEST_F(RouteMapTest, LegNumbersOutsideTheRouteAndStaleEntries) {
  auto& backup = NorthRoute(w.ModBackup(), 4, "B");
  backup[1].activeFlag = 1;
  auto& rte1 = NorthRoute(w.Rte1(), 4, "R");
  rte1[2].legNumber = 250;
  rte1[3].legNumber = -3;
  w.FmcState().activeRouteState = 3;
  Page(9);
  w.FmcState().legsRouteShown = 1;
  Draw();
  EXPECT_EQ(Count("R3"), 0u);
  EXPECT_EQ(Count("R4"), 0u);
  EXPECT_EQ(Count("B3"), 1u) << "nothing of the backup is drawn again with RTE 1";
  EXPECT_EQ(Count("B2"), 1u);
  EXPECT_EQ(Text("R2")->colour, kWhite) << "the backup's active index does not carry over";
  EXPECT_EQ(w.Canvas("EHSI").DroppedCalls(), 0);
}

// A list whose links run in a circle: the walks stop, the frame is drawn.
TEST_F(RouteMapTest, CircularLegListEndsTheWalk) {
  auto& legs = NorthRoute(w.Rte1(), 3);
  legs[2].next = &legs[0];
  legs[0].prev = &legs[2];
  w.FmcState().activeRouteState = 1;
  Mode(EFIS_MODE_PLAN);
  Page(9);
  w.FmcState().legsRouteShown = 1;
  w.FmcState().legsStep[0] = 2;
  Draw();
  EXPECT_EQ(Count("W2"), 1u);
  EXPECT_NE(Text("TRK"), nullptr);
}

// Records the picture reaches that may be missing: each item draws nothing,
// the frame goes on.
TEST_F(RouteMapTest, MissingRecordsDrawNothingOfTheirOwn) {
  auto& legs = NorthRoute(w.Rte1(), 3);
  legs[0].activeFlag = 1;
  w.FmcState().activeRouteState = 1;
  perf.tocLat = NorthOf(20), perf.tocLon = kMapLon;
  Fmc().perfAct = nullptr;
  Fmc().fixInfo1 = nullptr;
  Fmc().pageId = nullptr;
  Mode(EFIS_MODE_PLAN);
  Draw();
  EXPECT_EQ(Count("T/C"), 0u);
  EXPECT_EQ(Count("W2"), 1u);
  Fmc().fmcState = nullptr;
  Mode(EFIS_MODE_MAP);
  Draw();
  EXPECT_EQ(Count("W2"), 0u) << "no state record: no active route";
  EXPECT_NE(Text("000"), nullptr);
  w.PublishFmc();
}

TEST_F(RouteMapTest, StartPointWithoutFromPointOrNotANumber) {
  NorthRoute(w.Rte1(), 2);
  w.FmcState().activeRouteState = 1;
  Range(40);
  auto startsAtAircraft = [&] {
    for (const gfx::Primitive* p : InColour(PrimitiveKind::kPath, kMagenta))
      if (!p->path.empty() && std::hypot(p->path[0].a.x - kCx, p->path[0].a.y - kCy) < 0.5) return true;
    return false;
  };
  w.Rte1().fromLat = 200.0;
  Draw();
  EXPECT_TRUE(startsAtAircraft()) << "no FROM point: from the aircraft";
  // Any NaN or infinity, not only one bit pattern, takes the map centre's.
  for (double bad : {std::nan(""), -std::nan(""), double{INFINITY}}) {
    w.Rte1().fromLat = kMapLat + 1;
    w.Rte1().fromLon = bad;
    Draw();
    EXPECT_TRUE(startsAtAircraft()) << bad;
    EXPECT_EQ(w.Canvas("EHSI").DroppedCalls(), 0);
  }
}

}  // namespace route_map_test
