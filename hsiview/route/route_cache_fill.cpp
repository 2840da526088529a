// One route's points into the route leg cache, indexed by leg number.
#include "common/fmc/route_enums.h"
#include "common/fmc/route_leg.h"
#include "common/perf/isa_airspeeds.h"
#include "hsiview/route/route_picture.h"

namespace hsi_route {

void RoutePicture::PutLeg(int entry, const RouteLeg& leg, bool withOffset) {
  RouteLegCache& k = m_.map.routeLegCache;
  const Placed p = Place(leg.lat, leg.lon);
  k.x[entry] = static_cast<float>(p.at.x);
  k.y[entry] = static_cast<float>(p.at.y);
  k.leg[entry] = &leg;
  k.predictedTime[entry] = leg.predictedTime;
  k.altitude[entry] = leg.altitude;
  k.altitudeAbove[entry] = leg.altitudeAbove;
  k.altitudeKind[entry] = leg.altitudeKind;
  k.constraintFlags[entry] = static_cast<int32_t>(leg.constraintFlags);
  k.discontinuity[entry] = leg.procLegType == PROC_VECTORS ? 1 : leg.discontinuity;
  k.holdFlag[entry] = leg.isHold;
  k.legKind[entry] = leg.legKind;
  k.procLegType[entry] = leg.procLegType;
  k.flyOver[entry] = static_cast<int32_t>(leg.procTurn & 0xFFFFu);
  k.turnDirection[entry] = static_cast<int32_t>(leg.procTurn >> 16);
  k.course[entry] = static_cast<float>(leg.procCourse);
  const double speed = leg.speed == 0 ? 180.0 : leg.speed;
  k.tas[entry] = static_cast<float>(speed < 1 ? IsaMachToTas(speed, leg.altitude) : IsaCasToTas(speed, leg.altitude));
  if (withOffset && leg.offsetLat != NO_FMC_POINT) {
    const Placed o = Place(leg.offsetLat, leg.offsetLon);
    k.offsetX[entry] = static_cast<float>(o.at.x);
    k.offsetY[entry] = static_cast<float>(o.at.y);
  }
}

void RoutePicture::FillCache(const RouteRecord& route) {
  RouteLegCache& k = m_.map.routeLegCache;
  ClearRouteLegCache(k);
  const bool fromLeg = route.fromLeg.legNumber != 0;
  const bool withOffset = route.offset != 0;
  double lat = fromLeg ? route.fromMarkLat : route.fromLat;
  double lon = fromLeg ? route.fromMarkLon : route.fromLon;
  if (lat == NO_FMC_POINT) {
    // No FROM point: the line starts where the aircraft is.
    lat = in_.frameLat;
    lon = in_.frameLon;
  }
  if (!std::isfinite(lat) || !std::isfinite(lon)) {
    lat = mapLat_;
    lon = mapLon_;
  }
  const Placed start = Place(lat, lon);
  k.x[0] = static_cast<float>(start.at.x);
  k.y[0] = static_cast<float>(start.at.y);
  k.flyOver[0] = 1;
  k.discontinuity[0] = 0;
  k.holdFlag[0] = 0;
  if (withOffset && route.offsetStartLat != NO_FMC_POINT) {
    const Placed o = Place(route.offsetStartLat, route.offsetStartLon);
    k.offsetX[0] = static_cast<float>(o.at.x);
    k.offsetY[0] = static_cast<float>(o.at.y);
  }
  const int shift = fromLeg ? 1 : 0;
  if (fromLeg && withOffset && IsDirectToFromLeg(route.fromLeg)) {
    // A direct-to's FROM leg has no offset point of its own (its fields read
    // 0): the offset path starts at its start point, from this entry on.
    PutLeg(1, route.fromLeg, false);
    k.offsetX[1] = k.offsetX[0];
    k.offsetY[1] = k.offsetY[0];
    k.offsetFirst = 1;
  } else if (fromLeg) {
    PutLeg(1, route.fromLeg, withOffset);
  }
  const int legCount = route.legCount < MAX_ROUTE_LEGS ? route.legCount : MAX_ROUTE_LEGS;
  ForEachLeg(route, [&](const RouteLeg& leg) {
    // A leg numbered outside the route would land beside the cache or on another leg.
    if (leg.legNumber < 1 || leg.legNumber > legCount) return;
    const int entry = leg.legNumber + shift;
    PutLeg(entry, leg, withOffset);
    if (leg.activeFlag == 1) k.activeWaypointIndex = entry;
  });
  k.count = legCount + shift;
}

}  // namespace hsi_route
