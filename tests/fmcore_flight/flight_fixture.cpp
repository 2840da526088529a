#include "flight_fixture.h"

#include <cmath>

#include "flight_geometry.h"
#include "fmcore/nav/leg_list.h"

namespace flight {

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

double CrossTrackOfFrame(const FlightFrame& f, const std::vector<RoutePoint>& route, const RoutePoint& start,
                         bool* known) {
  size_t k = 0;
  while (k < route.size() && !(route[k].label == f.leg1 && route[k].lat == f.leg1Lat && route[k].lon == f.leg1Lon))
    ++k;
  *known = k < route.size() && route[k].label != "----";
  if (!*known) return 0.0;
  const RoutePoint& from = k == 0 ? start : route[k - 1];
  return OracleCrossTrackNm(from.lat, from.lon, route[k].lat, route[k].lon, f.lat, f.lon);
}

void FlownRouteTest::Start(double headingDeg, double windFromDeg, double windKt) {
  AirStart s;
  s.lat = kStartLat;
  s.lon = kStartLon;
  s.trueHeadingDeg = headingDeg;
  s.windFromTrueDeg = windFromDeg;
  s.windKt = windKt;
  h.StartInAir(s);
  start_ = {"START", kStartLat, kStartLon};
}

std::vector<RoutePoint> FlownRouteTest::Activate() {
  EXPECT_TRUE(routes.ActivateAndExecute());
  EXPECT_NE(h.FlownRoute(), nullptr);
  h.Record().Clear();
  return h.FlownRoute() != nullptr ? CaptureRoute(*h.FlownRoute()) : std::vector<RoutePoint>{};
}

bool FlownRouteTest::FlyToTheEnd(double maxSeconds) {
  return h.FlyUntil([&] { return h.Leg1().empty(); }, maxSeconds);
}

}  // namespace flight
