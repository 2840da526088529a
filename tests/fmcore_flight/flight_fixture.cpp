/*
 * Sets up flights on a route and measures from the recorded frames how far the aircraft strayed
 * from its leg's line. TurnErrors gives each usable leg change a range of frames, and
 * WorstStraightCrossTrack measures only the frames outside those ranges, so both must be given the
 * same record.
 */
#include "flight_fixture.h"

#include <algorithm>
#include <cmath>

#include "common/systems/autoflight_record.h"
#include "flight_geometry.h"
#include "fmcore/nav/leg_list.h"

namespace flight {

namespace {

// Beyond 90 degrees, so it can't be mistaken for a real latitude.
constexpr double kNoPoint = 200.0;

bool HasLine(const FlightFrame& f) { return !f.leg1.empty() && f.leg1 != "----" && f.fromLat != kNoPoint; }

}  // namespace

std::vector<RoutePoint> CaptureRoute(const RouteRecord& route) {
  std::vector<RoutePoint> points;
  for (const RouteLeg* leg = FindLeg(route.legs, 1); leg != nullptr; leg = leg->next)
    points.push_back({LegLabel(*leg), leg->lat, leg->lon});
  return points;
}

std::vector<std::string> Labels(const std::vector<RoutePoint>& points) {
  std::vector<std::string> labels;
  for (const RoutePoint& p : points) labels.push_back(p.label);
  return labels;
}

bool FrameCrossTrack(const FlightFrame& f, double* nm) {
  if (!HasLine(f)) return false;
  *nm = OracleCrossTrackNm(f.fromLat, f.fromLon, f.leg1Lat, f.leg1Lon, f.lat, f.lon);
  return true;
}

std::vector<TurnError> TurnErrors(const FlightRecord& record) {
  const std::vector<FlightFrame>& frames = record.Frames();
  std::vector<TurnError> turns;
  for (const LegChange& c : record.Changes()) {
    // A change at frame 0 has no frame before it to give the old line, and without a line on both
    // sides there is no course change to measure.
    if (c.frame == 0 || !HasLine(frames[c.frame - 1]) || !HasLine(frames[c.frame])) continue;
    const FlightFrame& before = frames[c.frame - 1];
    const FlightFrame& after = frames[c.frame];
    const double oldCourse = OracleCourseDeg(before.fromLat, before.fromLon, before.leg1Lat, before.leg1Lon);
    const double newCourse = OracleCourseDeg(after.fromLat, after.fromLon, after.leg1Lat, after.leg1Lon);
    TurnError t;
    t.from = c.from;
    t.to = c.to;
    // The remainder keeps the turn within 180 degrees either way: from 350 to 010 the difference
    // is -340, which becomes 20.
    t.courseChangeDeg = std::remainder(newCourse - oldCourse, 360.0);
    t.firstFrame = c.frame;
    size_t i = c.frame;
    for (; i < frames.size() && frames[i].leg1 == c.to; ++i) {
      const FlightFrame& f = frames[i];
      if (std::fabs(std::remainder(f.trackDeg - newCourse, 360.0)) < 5.0) break;
      const double toOld =
          OracleCrossTrackNm(before.fromLat, before.fromLon, before.leg1Lat, before.leg1Lon, f.lat, f.lon);
      const double toNew = OracleCrossTrackNm(after.fromLat, after.fromLon, f.leg1Lat, f.leg1Lon, f.lat, f.lon);
      // In a turn the aircraft is between two lines, so the error is the distance to the nearer
      // one: 0.8 nm from the old and 0.3 nm from the new counts as 0.3.
      t.worstNm = std::max(t.worstNm, std::min(std::fabs(toOld), std::fabs(toNew)));
    }
    // One past the turn's last frame. If the track is already within 5 degrees of the new course
    // at the change, it equals firstFrame and the turn covers no frames.
    t.endFrame = i;
    turns.push_back(t);
  }
  return turns;
}

double WorstStraightCrossTrack(const FlightRecord& record, const std::vector<TurnError>& turns, size_t firstFrame) {
  std::vector<bool> turning(record.Frames().size(), false);
  for (const TurnError& t : turns) std::fill(turning.begin() + t.firstFrame, turning.begin() + t.endFrame, true);
  double worst = 0.0;
  for (size_t i = firstFrame; i < record.Frames().size(); ++i) {
    double xtk = 0.0;
    if (!turning[i] && FrameCrossTrack(record.Frames()[i], &xtk)) worst = std::max(worst, std::fabs(xtk));
  }
  return worst;
}

void FlownRouteTest::Start(double headingDeg, double windFromDeg, double windKt) {
  AirStart s;
  s.lat = kStartLat;
  s.lon = kStartLon;
  s.trueHeadingDeg = headingDeg;
  s.windFromTrueDeg = windFromDeg;
  s.windKt = windKt;
  h.StartInAir(s);
}

std::vector<RoutePoint> FlownRouteTest::Activate() {
  // EXPECT rather than ASSERT, as gtest's ASSERT macros return without a value and this method
  // returns one.
  EXPECT_TRUE(routes.ActivateAndExecute());
  EXPECT_NE(h.FlownRoute(), nullptr);
  h.Record().Clear();
  return h.FlownRoute() != nullptr ? CaptureRoute(*h.FlownRoute()) : std::vector<RoutePoint>{};
}

void FlownRouteTest::StartOnTheFirstLeg() {
  const RouteRecord* route = h.FlownRoute();
  ASSERT_NE(route, nullptr);
  const RouteLeg* leg1 = FindLeg(route->legs, 1);
  ASSERT_NE(leg1, nullptr);
  ASSERT_NE(route->fromLat, kNoPoint);
  const double course = OracleCourseDeg(route->fromLat, route->fromLon, leg1->lat, leg1->lon);
  const auto text = [](double v) { return std::to_string(v); };
  h.Run("aircraft air " + text(route->fromLat) + " " + text(route->fromLon) + " 5000 250 " + text(course));
  h.Fly(3000);
  h.Record().Clear();
}

bool FlownRouteTest::FlyToTheEnd(double maxSeconds) {
  return h.FlyUntil([&] { return h.Leg1().empty(); }, maxSeconds);
}

size_t FlownRouteTest::FirstEngagedFrame() const {
  const std::vector<FlightFrame>& frames = h.Record().Frames();
  size_t i = 0;
  while (i < frames.size() && frames[i].rollMode != ROLL_MODE_LNAV) ++i;
  // The frame count if LNAV never engaged; passed on as firstFrame, that leaves
  // WorstStraightCrossTrack nothing to measure and it returns 0.
  return i;
}

PerfRecord& LightLoad(FlightHarness& h, int32_t cruiseAltitude) {
  PerfRecord& p = h.Fmc().perfAct;
  p.zfw = 250.0f;
  // Follows from the two weights, so a test that changes zfw through the returned reference must
  // work it out again.
  p.grossWeight = static_cast<float>(p.zfw + p.fuel);
  p.costIndex = 100;
  p.cruiseAltitude = cruiseAltitude;
  return p;
}

}  // namespace flight
