#include "fmcore/guidance/route_point_ahead.h"

#include <algorithm>
#include <cmath>

#include "common/geo/angle_units.h"
#include "common/fmc/route_record.h"
#include "fmcore/guidance/prediction_run.h"
#include "fmcore/guidance/vnav_turn_distance.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/state/fmc_module_state.h"

namespace {
constexpr double kDegPerRad = geo::kAircraftAngles.DegreesPerRadian();
constexpr double kNoPoint = 200.0;  // a leg without an offset point
constexpr double kMinStretchNm = 0.1;  // shorter: no course to follow

bool HasOffsetPoint(const RouteLeg& leg) { return !(leg.offsetLat == kNoPoint && leg.offsetLon == kNoPoint); }

// Where the stretch into `leg` ends as flown: its offset point while the route
// is flown on an offset and the leg has one (LNAV steers to it), else its fix.
void FlownPointOf(const RouteRecord& route, const RouteLeg& leg, double& lat, double& lon) {
  const bool offset = route.offset != 0 && HasOffsetPoint(leg);
  lat = offset ? leg.offsetLat : leg.lat;
  lon = offset ? leg.offsetLon : leg.lon;
}

// The point `fraction` of the way from (lat1, lon1) to (lat2, lon2).
void PartWay(double lat1, double lon1, double lat2, double lon2, double fraction, double& lat, double& lon) {
  float d = 0.0f, course = 0.0f;
  DistanceAndCourse(lat1, lon1, lat2, lon2, d, course);
  ProjectGreatCircle(lat1, lon1, fraction * d, course * kDegPerRad, lat, lon);
}
// On the stretch LNAV flies to leg 1, from its start (the offset path's start
// on an offset, else the FROM point: a direct-to's from where it began) to
// where leg 1 is flown to: the point `nm` on from abeam the aircraft, so the
// point lies on that stretch even while the aircraft is still joining it.
// False when there is no start point to fly from.
bool PointAlongStretchToLeg1(const RouteRecord& route, double aircraftLat, double aircraftLon, double toLat,
                             double toLon, double nm, double& lat, double& lon) {
  const bool offset = route.offset != 0 && !(route.offsetStartLat == kNoPoint && route.offsetStartLon == kNoPoint);
  const double fromLat = offset ? route.offsetStartLat : route.fromLat;
  const double fromLon = offset ? route.offsetStartLon : route.fromLon;
  if (fromLat == kNoPoint || !std::isfinite(fromLat) || !std::isfinite(fromLon)) return false;
  float stretch = 0.0f, course = 0.0f, toAircraft = 0.0f, bearing = 0.0f;
  DistanceAndCourse(fromLat, fromLon, toLat, toLon, stretch, course);
  if (!(stretch > kMinStretchNm)) return false;
  DistanceAndCourse(fromLat, fromLon, aircraftLat, aircraftLon, toAircraft, bearing);
  // Along the stretch to abeam the aircraft: its distance from the start
  // times the cosine of its angle off the stretch (flat over so short a way).
  const double abeam = toAircraft * std::cos(static_cast<double>(bearing) - course);
  const double along = std::clamp(abeam + nm, 0.0, static_cast<double>(stretch));
  ProjectGreatCircle(fromLat, fromLon, along, course * kDegPerRad, lat, lon);
  return true;
}
}  // namespace

void PointPastLegAsFlown(const RouteRecord& route, const RouteLeg& leg, double along, double& lat, double& lon) {
  if (route.offset == 0 || !HasOffsetPoint(leg) || leg.next == nullptr || !(leg.distance > 0.0f)) {
    ProjectGreatCircle(leg.lat, leg.lon, along, leg.course * kDegPerRad, lat, lon);
    return;
  }
  double toLat = 0.0, toLon = 0.0;
  FlownPointOf(route, *leg.next, toLat, toLon);
  PartWay(leg.offsetLat, leg.offsetLon, toLat, toLon, along / leg.distance, lat, lon);
}

double DistanceToLeg1AsFlown(const RouteRecord& route, const RouteLeg& leg1, double lat, double lon) {
  double toLat = 0.0, toLon = 0.0;
  FlownPointOf(route, leg1, toLat, toLon);
  return GreatCircleDistance(lat, lon, toLat, toLon);
}

double LegDistanceAsFlown(const RouteRecord& route, const RouteLeg& leg) {
  if (route.offset == 0 || !HasOffsetPoint(leg) || leg.next == nullptr) return leg.distance;
  double toLat = 0.0, toLon = 0.0;
  FlownPointOf(route, *leg.next, toLat, toLon);
  return GreatCircleDistance(leg.offsetLat, leg.offsetLon, toLat, toLon);
}

bool PointAheadOnRoute(const PredictionRun& r, double nm, double& lat, double& lon) {
  if (!(nm >= 0.0) || r.leg1 == nullptr) return false;
  if (nm <= r.d1) {
    // On the turn onto leg 1 still flown, the point lies on the way LNAV flies.
    if (r.leg1->isHold == 0 &&
        PointAlongTurnOntoLeg1(r.m.guidance, r.route, *r.leg1, r.m.autoflight, nm, lat, lon))
      return true;
    // Where leg 1 is flown to: its offset point on an offset.
    double toLat = 0.0, toLon = 0.0;
    FlownPointOf(r.route, *r.leg1, toLat, toLon);
    if (r.leg1->isHold == 0 && PointAlongStretchToLeg1(r.route, r.lat, r.lon, toLat, toLon, nm, lat, lon)) return true;
    float d = 0.0f, course = 0.0f;
    DistanceAndCourse(r.lat, r.lon, toLat, toLon, d, course);
    // Within a hold's pattern, whose way to the fix is longer than straight
    // (the run starts at the fix), the point is put at the fix.
    ProjectGreatCircle(r.lat, r.lon, std::min(nm, static_cast<double>(d)), course * kDegPerRad, lat, lon);
    return true;
  }
  double rest = nm - r.d1;
  for (const RouteLeg* leg = r.leg1; leg->next != nullptr; leg = leg->next) {
    if (rest <= leg->distance) {
      PointPastLegAsFlown(r.route, *leg, rest, lat, lon);
      return true;
    }
    rest -= leg->distance;
  }
  return false;
}
