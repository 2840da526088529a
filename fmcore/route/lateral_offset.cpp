#include "fmcore/route/lateral_offset.h"

#include <cmath>
#include <cstdlib>

#include "common/fmc/route_enums.h"
#include "common/geo/angle_units.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"

namespace {

constexpr double kNone = 200.0;

// Whole turns taken away or added one at a time, each rounding; unlike
// geo::Wrap0To360, -360 gives +0.
double FoldByWholeTurns(double degrees) {
  while (degrees >= 360.0) degrees -= 360.0;
  while (degrees < 0.0) degrees += 360.0;
  return degrees;
}

double CourseDeg(double lat1, double lon1, double lat2, double lon2) {
  float distance = 0.0f, course = 0.0f;
  DistanceAndCourse(lat1, lon1, lat2, lon2, distance, course);
  return FoldByWholeTurns(geo::kNavDegreeAngles.ToDegrees(course));
}

bool IsStarLeg(const RouteLeg& leg) {
  return leg.legKind == LEG_STAR || leg.legKind == LEG_STAR_SECOND || leg.legKind == LEG_STAR_RUNWAY;
}
bool IsApproachLeg(const RouteLeg& leg) {
  return leg.legKind == LEG_APPROACH || leg.legKind == LEG_APPROACH_SECOND || leg.legKind == LEG_RUNWAY;
}

}  // namespace

// An offset is flown up to where the arrival is joined and the crew is told
// there. A STAR is joined at its first fix, which the route keeps as a STAR
// leg: the leg to it is flown before the STAR begins, so the offset ends
// abeam that fix. An approach (or the runway) is joined on its published
// track: the offset ends abeam the last fix before it. A discontinuity ends it
// abeam the fix before, and a hold before its fix, which is flown on the route.
bool OffsetCanBeFlownFrom(const RouteRecord& route) {
  const RouteLeg* leg1 = FindLeg(route.legs, 1);
  if (leg1 == nullptr || leg1->next == nullptr) return false;
  if (leg1->discontinuity != 0 || leg1->isHold != 0 || leg1->next->isHold != 0 || IsApproachLeg(*leg1)) return false;
  // Within the STAR, its first fix passed, there is nothing left to offset.
  const bool inTheStar = route.fromLeg.legNumber != 0 && IsStarLeg(route.fromLeg);
  return !(IsStarLeg(*leg1) && inTheStar);
}

void ComputeOffsetPath(RouteRecord& route, const RouteLeg*, double fmcLat, double fmcLon, float) {
  RouteLeg* first = FirstLeg(route.legs);
  if (first == nullptr) return;
  for (RouteLeg* leg = first; leg != nullptr; leg = leg->next) leg->offsetLat = leg->offsetLon = kNone;
  if (first->next == nullptr) return;
  const double d = std::abs(route.offset);
  const double side = route.offset > 0 ? -90.0 : 90.0;
  // The path starts abeam the FROM point (the FMC position when there is none).
  const bool hasFrom = route.fromLat != kNone || route.fromLon != kNone;
  const double fromLat = hasFrom ? route.fromLat : fmcLat;
  const double fromLon = hasFrom ? route.fromLon : fmcLon;
  double c = CourseDeg(fromLat, fromLon, first->lat, first->lon);
  ProjectGreatCircle(fromLat, fromLon, d, FoldByWholeTurns(c + side), route.offsetStartLat, route.offsetStartLon);
  for (RouteLeg* q = first;; q = q->next) {
    const auto endAbeamQ = [&] {
      ProjectGreatCircle(q->lat, q->lon, d, FoldByWholeTurns(c + side), q->offsetLat, q->offsetLon);
    };
    if (IsStarLeg(*q)) return endAbeamQ();
    if (q->next == nullptr) return;
    const RouteLeg& n = *q->next;
    if (n.isHold != 0) return;  // the hold's fix itself is flown on the route
    if (n.discontinuity != 0 || IsApproachLeg(n)) return endAbeamQ();
    const double c1 = CourseDeg(q->lat, q->lon, n.lat, n.lon);
    // The turn at Q, the short way round (350 to 010 is a turn of 20 degrees).
    double turn = c1 - c;
    if (turn > 180.0) turn -= 360.0;
    else if (turn < -180.0) turn += 360.0;
    if (std::fabs(turn) > 90.0) return endAbeamQ();
    const double half = turn / 2.0;
    ProjectGreatCircle(q->lat, q->lon, d / std::cos(geo::kNavDegreeAngles.ToRadians(half)),
                       FoldByWholeTurns(c + half + side), q->offsetLat, q->offsetLon);
    c = c1;
  }
}
