// What the flown tests share: the route's fixes captured when it is activated,
// the cross-track errors of a flight (GeographicLib) on the straight and in
// the turns, and a start south of Seattle at 250 kt and 5000 ft in a 40 kt
// wind.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fmc/perf_record.h"
#include "common/fmc/route_record.h"
#include "host/sim/aircraft/aircraft.h"
#include "tests/flight_harness/flight_harness.h"
#include "tests/flight_harness/harness_routes.h"

namespace flight {

struct RoutePoint {
  std::string label;
  double lat = 0.0, lon = 0.0;
};

// Every leg of the route from leg 1, with its position.
std::vector<RoutePoint> CaptureRoute(const RouteRecord& route);
std::vector<std::string> Labels(const std::vector<RoutePoint>& points);

// The frame's distance from the great circle the guidance steers along: from
// its FROM point to leg 1 (nm, right positive); false when it has neither.
bool FrameCrossTrack(const FlightFrame& f, double* nm);

// A turn: from the leg change until the track is within 5 degrees of the new
// leg's course. Its largest distance from the nearer of the two legs' great
// circles (the one left and the one joined).
struct TurnError {
  std::string from, to;
  double courseChangeDeg = 0.0;
  size_t firstFrame = 0, endFrame = 0;  // [first, end)
  double worstNm = 0.0;
};
std::vector<TurnError> TurnErrors(const FlightRecord& record);
// The largest cross-track error over the frames from `firstFrame` on that are
// in no turn.
double WorstStraightCrossTrack(const FlightRecord& record, const std::vector<TurnError>& turns, size_t firstFrame);

// A light load (250,000 lb with no fuel, the fuel aboard on top), cost index
// 100 and the cruise altitude: the performance entries a test flight needs.
PerfRecord& LightLoad(FlightHarness& h, int32_t cruiseAltitude);

class FlownRouteTest : public ::testing::Test {
 protected:
  static constexpr double kStartLat = 47.0, kStartLon = -122.3;

  // In the air at 47N 122.3W on `headingDeg` true, the wind from `windFromDeg`.
  void Start(double headingDeg, double windFromDeg, double windKt = 40.0);
  // The route's legs, activated and executed: what the record is compared with.
  std::vector<RoutePoint> Activate();
  // The aircraft started again at the route's FROM point (the origin's, once
  // activated), heading for leg 1: the flight begins on the first leg's path.
  void StartOnTheFirstLeg();
  // Flies until the flown route has no leg 1 (or `maxSeconds` pass).
  bool FlyToTheEnd(double maxSeconds);
  std::string Passed() const { return FlightRecord::Join(h.Record().PassedLegs()); }
  // The first frame with LNAV engaged (the record's size when none).
  size_t FirstEngagedFrame() const;

  FlightHarness h;
  HarnessRoutes routes{h.Fmc()};
};

}  // namespace flight
