#include "fmcore/guidance/offset_flown_leg1.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/fmc/route_record.h"
#include "common/geo/angle_units.h"
#include "fmcore/guidance/hold_pattern.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/state/guidance_state.h"

namespace {

constexpr double kNoPoint = 200.0;  // a FROM point that is none
constexpr double kMinLegNm = 0.01;  // shorter: no course to take
// The course in and the line's square lie at most a right angle's half apart
// where an offset is flown (it ends before a larger turn).
const double kLeastSlantCosine = std::cos(geo::kNavDegreeAngles.ToRadians(45.0));

bool SameFix(const RouteLeg& a, const RouteLeg& b) {
  return a.lat == b.lat && a.lon == b.lon && std::strncmp(a.name, b.name, sizeof a.name) == 0;
}

// The course (degrees true) from one point to another; false when they lie
// too close for one.
bool CourseBetween(double lat1, double lon1, double lat2, double lon2, double& courseDeg) {
  float d = 0.0f, course = 0.0f;
  DistanceAndCourse(lat1, lon1, lat2, lon2, d, course);
  if (!(d > kMinLegNm)) return false;
  courseDeg = geo::kNavDegreeAngles.ToDegrees(course);
  return true;
}

// The course from the FROM point into leg 1 (degrees true); false without one.
bool CourseIntoLeg1(const RouteRecord& route, const RouteLeg& leg1, double& courseDeg) {
  return !(route.fromLat == kNoPoint && route.fromLon == kNoPoint) &&
         CourseBetween(route.fromLat, route.fromLon, leg1.lat, leg1.lon, courseDeg);
}

}  // namespace

void KeepOffsetFlownLeg1(GuidanceState& g, const RouteRecord& route, const RouteLeg* leg1) {
  RouteLeg& kept = g.offsetFlownLeg1;
  if (leg1 == nullptr || (kept.legNumber != 0 && !SameFix(kept, *leg1))) kept = RouteLeg{};
  if (leg1 == nullptr || route.offset == 0) return;
  kept = *leg1;
  kept.prev = kept.next = nullptr;
  if (kept.legNumber == 0) kept.legNumber = 1;
}

bool OffsetEndedBeforeLeg1(const GuidanceState& g, const RouteRecord& route, const RouteLeg& leg1) {
  return route.offset == 0 && g.offsetFlownLeg1.legNumber != 0 && SameFix(g.offsetFlownLeg1, leg1);
}

double CourseThroughLeg1(const RouteRecord& route, const RouteLeg& leg1) {
  double in = 0.0, out = 0.0;
  const bool hasIn = CourseIntoLeg1(route, leg1, in);
  const bool hasOut = leg1.next != nullptr && CourseBetween(leg1.lat, leg1.lon, leg1.next->lat, leg1.next->lon, out);
  if (!hasOut) return in;
  if (!hasIn) return out;
  const double inRad = geo::kNavDegreeAngles.ToRadians(in), outRad = geo::kNavDegreeAngles.ToRadians(out);
  const double x = std::sin(inRad) + std::sin(outRad), y = std::cos(inRad) + std::cos(outRad);
  if (std::hypot(x, y) < 1e-6) return in;  // a turn back on itself: the course in stands
  return geo::kNavDegreeAngles.ToDegrees(std::atan2(x, y));
}

double ToLeg1AbeamOfRoute(const RouteRecord& route, const RouteLeg& leg1, double lat, double lon) {
  const double through = CourseThroughLeg1(route, leg1);
  const LinePlace place = PlaceFromLine(leg1.lat, leg1.lon, through, lat, lon);
  // Square to the line the way is shortest; along the course in it is longer
  // by the half of the turn between them (under 45 degrees: an offset ends
  // before a turn of more than a right angle).
  double in = through;
  if (!CourseIntoLeg1(route, leg1, in)) in = through;
  const double slant = std::cos(geo::kNavDegreeAngles.ToRadians(in - through));
  return std::max(place.toAbeamNm, 0.0) / std::max(slant, kLeastSlantCosine);
}
