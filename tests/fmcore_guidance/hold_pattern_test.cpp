// The holding pattern's geometry: the racetrack against GeographicLib's rhumb
// lines on the same sphere, the distance round the pattern to the fix by phase,
// the cut-short outbound leg of an exit, and the entry sectors.
#include <gtest/gtest.h>

#include <GeographicLib/Rhumb.hpp>
#include <cmath>

#include "fmcore/guidance/hold_pattern.h"
#include "fmcore/nav/geodesy.h"

namespace hold_pattern_test {

// The FMC's sphere: radius 3438 nm, no flattening, so lengths come out in nm.
const GeographicLib::Rhumb& Sphere() {
  static const GeographicLib::Rhumb rhumb(3438.0, 0.0);
  return rhumb;
}

double Wrap(double a) { return std::fmod(std::fmod(a, 360.0) + 360.0, 360.0); }

RouteLeg HoldAt(double lat, double lon, int32_t inbound, int32_t left, float minutes, float nm) {
  RouteLeg hold{};
  hold.lat = lat;
  hold.lon = lon;
  hold.isHold = 1;
  hold.holdInboundCourse = inbound;
  hold.holdTurnLeft = left;
  hold.holdLegTime = minutes;
  hold.holdLegDistance = nm;
  return hold;
}

TEST(BuildHoldPattern, RacetrackPointsAreTheRhumbLinesOfItsLegsAndTurns) {
  struct Case {
    const char* what;
    double lat, lon;
    int32_t inbound, left;
    float minutes, nm;
    double radius, speed, windSpeed, windDir, variation;
    double legLength;  // nm expected
    double width;      // turn diameter expected: 2.1 x (radius + |crosswind| / 60)
  };
  // Crosswinds: a wind from 090 on an inbound course of 360 is 30 kt from the
  // right; a wind from 180 on 360 is a 20 kt tailwind (head -20).
  const Case cases[] = {
      {"right turns, one-minute legs, calm", 47.0, -122.0, 360, 0, 1.0f, 0.0f, 2.0, 240.0, 0.0, 0.0, 0.0, 4.0,
       4.2},
      {"left turns, crosswind from the right", 47.0, -122.0, 360, 1, 1.0f, 0.0f, 2.0, 240.0, 30.0, 90.0, 0.0, 4.0,
       2.1 * 2.5},
      {"tailwind on the inbound leg", 47.0, -122.0, 360, 0, 1.5f, 0.0f, 1.5, 260.0, 20.0, 180.0, 0.0, 6.0, 3.15},
      {"distance legs, variation east, across north", 60.0, 10.0, 350, 0, 0.0f, 8.0f, 3.0, 300.0, 0.0, 0.0, 15.0,
       8.0, 6.3},
      {"left turns south of the equator, across the date line", -33.9, 179.95, 75, 1, 1.0f, 0.0f, 2.4, 210.0, 0.0,
       0.0, -12.0, 3.5, 2.1 * 2.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RouteLeg hold = HoldAt(c.lat, c.lon, c.inbound, c.left, c.minutes, c.nm);
    HoldPathRecord p{};
    BuildHoldPattern(hold, p, c.radius, c.speed, c.windSpeed, c.windDir, c.variation);
    EXPECT_NEAR(p.legLength, c.legLength, 1e-4);
    EXPECT_NEAR(p.turnLength, c.width / 2.1 * 3.37721210260925, 1e-4);
    const double inbound = Wrap(c.inbound + c.variation);
    const double outbound = Wrap(inbound + 180.0);
    const double across = c.left != 0 ? inbound - 90.0 : inbound + 90.0;
    const double back = c.left != 0 ? outbound - 90.0 : outbound + 90.0;
    double lat[4] = {c.lat}, lon[4] = {c.lon};
    Sphere().Direct(lat[0], lon[0], across, c.width, lat[1], lon[1]);
    Sphere().Direct(lat[1], lon[1], outbound, c.legLength, lat[2], lon[2]);
    Sphere().Direct(lat[2], lon[2], back, c.width, lat[3], lon[3]);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(GreatCircleDistance(p.pointLat[i], p.pointLon[i], lat[i], lon[i]), 0.0, 0.002);
    }
    // The racetrack closes: P3 lies back on the inbound course to the fix.
    double s = 0.0, azi = 0.0;
    Sphere().Inverse(lat[3], lon[3], c.lat, c.lon, s, azi);
    EXPECT_NEAR(s, c.legLength, 0.05);
    EXPECT_NEAR(std::fabs(std::remainder(azi - inbound, 360.0)), 0.0, 0.5);
  }
}

// A racetrack due north at 47N: fix P0, P1 4 nm east, legs 5 nm.
HoldPathRecord NorthRacetrack() {
  HoldPathRecord p{};
  BuildHoldPattern(HoldAt(47.0, -122.0, 360, 0, 0.0f, 5.0f), p, 2.0 / 2.1, 240.0, 0.0, 0.0, 0.0);
  return p;
}

TEST(DistanceToHoldFix, CountsWhatIsLeftOfTheLapByPhase) {
  HoldPathRecord p = NorthRacetrack();
  const double turn = p.turnLength, leg = p.legLength;
  double lat = 0.0, lon = 0.0;
  ProjectGreatCircle(47.0, -122.0, 3.0, 90.0, lat, lon);  // 3 nm east of the fix
  const auto from = [&](int i) { return GreatCircleDistance(p.pointLat[i], p.pointLon[i], lat, lon); };
  struct Case {
    int32_t state, phase;
    double expected;
  };
  const Case cases[] = {{HOLD_STATE_PATTERN, 1, from(0)},
                        {HOLD_STATE_PATTERN, 2, from(1) + 2 * leg + turn},
                        {HOLD_STATE_EXIT, 3, from(2) + turn + leg},
                        {HOLD_STATE_PATTERN, 4, from(3) + leg},
                        {HOLD_STATE_ENTRY, 2, from(3)},
                        {HOLD_STATE_ENTRY, 4, from(3)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << "/" << c.phase);
    p.state = c.state;
    p.phase = c.phase;
    p.distanceToFix = -1.0;
    DistanceToHoldFix(p, lat, lon);
    EXPECT_NEAR(p.distanceToFix, c.expected, 1e-6);
  }
}

TEST(LayOutHoldExit, OutboundLegEndsAbeamThePresentPosition) {
  HoldPathRecord p = NorthRacetrack();
  const double diameter = GreatCircleDistance(p.pointLat[0], p.pointLon[0], p.pointLat[1], p.pointLon[1]);
  double lat = 0.0, lon = 0.0;
  ProjectRhumbLine(p.pointLat[1], p.pointLon[1], 2.0, 180.0, lat, lon);  // 2 nm down the outbound leg
  LayOutHoldExit(p, lat, lon);
  EXPECT_NEAR(p.legLength, 2.0, 1e-3);
  EXPECT_NEAR(p.turnLength, diameter * 3.14159265359 / 2.0, 1e-3);
  EXPECT_NEAR(GreatCircleDistance(p.pointLat[2], p.pointLon[2], lat, lon), 0.0, 5e-3);
  // P3 abeam P2 on the inbound line, 2 nm short of the fix.
  EXPECT_NEAR(GreatCircleDistance(p.pointLat[3], p.pointLon[3], 47.0, -122.0), 2.0, 1e-2);
  EXPECT_NEAR(p.pointLon[3], -122.0, 1e-3);

  // Past the end of the inbound leg's length nothing changes.
  HoldPathRecord far = NorthRacetrack();
  const HoldPathRecord before = far;
  ProjectRhumbLine(far.pointLat[1], far.pointLon[1], 5.5, 180.0, lat, lon);
  LayOutHoldExit(far, lat, lon);
  EXPECT_EQ(far.pointLat[2], before.pointLat[2]);
  EXPECT_EQ(far.pointLat[3], before.pointLat[3]);
  EXPECT_EQ(far.legLength, before.legLength);
}

TEST(PlaceFromLine, DistanceToAbeamThePointAndBesideTheCourse) {
  struct Case {
    const char* what;
    double fromFixNm, fromFixCourse, inboundTrue;
    double toAbeam, beside;
  };
  const Case cases[] = {
      {"on the inbound line before the fix", 3.0, 180.0, 0.0, 3.0, 0.0},
      {"past the fix on the line", 2.0, 0.0, 0.0, -2.0, 0.0},
      {"abeam the fix on the right", 4.0, 90.0, 0.0, 0.0, 4.0},
      {"right and short of the fix, inbound 090", 5.0, 225.0, 90.0, 5.0 * std::sqrt(0.5), 5.0 * std::sqrt(0.5)},
      {"left and past the fix, inbound 330", 2.0, 270.0, 330.0, -1.0, -std::sqrt(3.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double lat = 47.0, lon = -122.0;
    ProjectRhumbLine(47.0, -122.0, c.fromFixNm, c.fromFixCourse, lat, lon);
    const LinePlace place = PlaceFromLine(47.0, -122.0, c.inboundTrue, lat, lon);
    EXPECT_NEAR(place.toAbeamNm, c.toAbeam, 0.01);
    EXPECT_NEAR(place.besideNm, c.beside, 0.01);
  }
}

TEST(LayOutHoldTurnBack, OutboundEndsHereAndTheInboundLegStartsAbeam) {
  HoldPathRecord p = NorthRacetrack();
  double lat = 0.0, lon = 0.0;
  ProjectRhumbLine(47.0, -122.0, 1.5, 180.0, lat, lon);
  ProjectRhumbLine(lat, lon, 5.0, 90.0, lat, lon);  // 5 nm beside, 1.5 nm short of the fix
  LayOutHoldTurnBack(p, 0.0, lat, lon);
  EXPECT_EQ(p.pointLat[2], lat);
  EXPECT_EQ(p.pointLon[2], lon);
  EXPECT_NEAR(GreatCircleDistance(p.pointLat[3], p.pointLon[3], 47.0, -122.0), 1.5, 0.01);
  EXPECT_NEAR(p.pointLon[3], -122.0, 1e-3);
  EXPECT_NEAR(p.legLength, 1.5, 0.01);
  EXPECT_NEAR(p.turnLength, 5.0 * 3.14159265359 / 2.0, 0.02);
  // Past the fix the inbound leg has no length left: it starts at the fix.
  ProjectRhumbLine(47.0, -122.0, 4.0, 60.0, lat, lon);
  LayOutHoldTurnBack(p, 0.0, lat, lon);
  EXPECT_EQ(p.legLength, 0.0f);
  EXPECT_NEAR(GreatCircleDistance(p.pointLat[3], p.pointLon[3], 47.0, -122.0), 0.0, 1e-6);
}

TEST(ChooseHoldEntry, SectorsOfTheOutboundCourseFromTheTrack) {
  struct Case {
    double outbound, track;
    bool left;
    HoldEntry expected;
  };
  const Case cases[] = {
      // Right turns: 0..70 teardrop, 70..250 direct, the rest parallel.
      {30, 0, false, HOLD_ENTRY_TEARDROP},
      {100, 0, false, HOLD_ENTRY_DIRECT},
      {300, 0, false, HOLD_ENTRY_PARALLEL},
      {0, 0, false, HOLD_ENTRY_TEARDROP},
      {70, 0, false, HOLD_ENTRY_PARALLEL},  // exactly on a bound: parallel
      {71, 0, false, HOLD_ENTRY_DIRECT},
      {249, 0, false, HOLD_ENTRY_DIRECT},
      {250, 0, false, HOLD_ENTRY_PARALLEL},
      // Left turns: 0..110 parallel, 110..290 direct, the rest teardrop.
      {30, 0, true, HOLD_ENTRY_PARALLEL},
      {0, 0, true, HOLD_ENTRY_PARALLEL},
      {109, 0, true, HOLD_ENTRY_PARALLEL},
      {110, 0, true, HOLD_ENTRY_TEARDROP},  // exactly on a bound: teardrop
      {111, 0, true, HOLD_ENTRY_DIRECT},
      {290, 0, true, HOLD_ENTRY_TEARDROP},
      {300, 0, true, HOLD_ENTRY_TEARDROP},
      // The same sectors with the track near north.
      {20, 350, false, HOLD_ENTRY_TEARDROP},
      {60, 350, false, HOLD_ENTRY_PARALLEL},
      {300, 10, false, HOLD_ENTRY_PARALLEL},
      {200, 340, false, HOLD_ENTRY_DIRECT},
      {80, 340, true, HOLD_ENTRY_PARALLEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outbound << " from " << c.track << (c.left ? " left" : " right"));
    EXPECT_EQ(ChooseHoldEntry(c.outbound, c.track, c.left), c.expected);
  }
}

}  // namespace hold_pattern_test
