// What the flown tests share: the route's fixes captured when it is activated,
// the worst cross-track error of a flight leg by leg (GeographicLib), and a
// start south of Seattle at 250 kt and 5000 ft with a 40 kt wind.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/fmc/route_record.h"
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

// For each frame whose leg 1 is one of the captured legs: its cross-track
// distance from the great circle from the leg before (from `start` for the
// first) to the leg; the largest, in nm, over the frames `include` accepts.
template <typename Include>
double WorstCrossTrack(const FlightRecord& record, const std::vector<RoutePoint>& route, const RoutePoint& start,
                       Include include);
double CrossTrackOfFrame(const FlightFrame& f, const std::vector<RoutePoint>& route, const RoutePoint& start,
                         bool* known);

class FlownRouteTest : public ::testing::Test {
 protected:
  static constexpr double kStartLat = 47.0, kStartLon = -122.3;

  // In the air at 47N 122.3W on `headingDeg` true, the wind from `windFromDeg`.
  void Start(double headingDeg, double windFromDeg, double windKt = 40.0);
  // The route's legs, activated and executed: what the record is compared with.
  std::vector<RoutePoint> Activate();
  // Flies until the flown route has no leg 1 (or `maxSeconds` pass).
  bool FlyToTheEnd(double maxSeconds);
  std::string Passed() const { return FlightRecord::Join(h.Record().PassedLegs()); }

  FlightHarness h;
  HarnessRoutes routes{h.Fmc()};
  RoutePoint start_;
};

template <typename Include>
double WorstCrossTrack(const FlightRecord& record, const std::vector<RoutePoint>& route, const RoutePoint& start,
                       Include include) {
  double worst = 0.0;
  for (size_t i = 0; i < record.Frames().size(); ++i) {
    bool known = false;
    const double xtk = CrossTrackOfFrame(record.Frames()[i], route, start, &known);
    if (known && include(i)) worst = std::max(worst, std::fabs(xtk));
  }
  return worst;
}

}  // namespace flight
