// The FMC's picture on the MAP and PLAN displays, read in place from the FMC's
// records every frame: background symbols (MAP), the PLAN centre, FIX INFO,
// the routes with their airports, lines, waypoints, holds, T/C and T/D, and the
// active waypoint's time and distance.
#include "hsiview/map/map_modes.h"
#include "hsiview/route/route_map.h"
#include "hsiview/route/route_path.h"
#include "hsiview/route/route_picture.h"
#include "hsiview/symbols/map_symbols.h"

namespace hsi_route {

void RoutePicture::ChoosePlanCentre() {
  const FmcStateRecord* state = in_.fmcState;
  if (state == nullptr || in_.pageId == nullptr || *in_.pageId != PAGE_ID_LEGS) return;
  const int32_t shown = state->legsRouteShown;
  const RouteRecord* route = shown == 1 ? in_.rte1 : (shown == 2 ? in_.rte2 : nullptr);
  if (route == nullptr || route->legCount < 1 || route->legs == nullptr) return;
  const int32_t step = state->legsStep[shown - 1];
  const RouteLeg* centre = nullptr;
  ForEachLeg(*route, [&](const RouteLeg& leg) {
    if (step >= 1 && step <= route->legCount) {
      if (leg.legNumber == step && centre == nullptr) centre = &leg;
    } else if (leg.activeFlag == 1 && centre == nullptr) {
      centre = &leg;
    }
  });
  if (centre != nullptr && std::isfinite(centre->lat) && std::isfinite(centre->lon)) {
    mapLat_ = centre->lat;
    mapLon_ = centre->lon;
  }
}

void RoutePicture::DrawRoute(const RouteRecord& route, RouteKind kind, bool activeStyle, bool activeRoute) {
  if (route.legs == nullptr || route.legCount < 1) return;
  FillCache(route);
  const RouteLegCache& k = m_.map.routeLegCache;
  if (activeRoute && k.activeWaypointIndex > 0) DrawActiveWaypointData(k.activeWaypointIndex);
  DrawAirport(route, true);
  DrawAirport(route, false);
  RoutePathInputs path;
  path.range = range_;
  path.rx = rx_;
  path.ry = ry_;
  path.q = q_;
  path.plan = in_.effectiveMode == EFIS_MODE_PLAN;
  path.fromPresentTrack = kind != RouteKind::kBackup && route.legsChanged != 0;
  DrawRoutePath(c_, k, ROUTE_PATH_ROUTE, activeStyle ? p_.magentaPen : p_.whiteDashPen, path);
  if (route.offset != 0) DrawRoutePath(c_, k, ROUTE_PATH_OFFSET, p_.magentaDashDotPen, path);
  DrawRouteWaypoints(activeRoute);
  DrawClimbDescentPoints();
}

void RoutePicture::Draw() {
  if (in_.notReady != 0) return;
  const int mode = in_.effectiveMode;
  Recentre();
  if (mode == EFIS_MODE_MAP) {
    const SymbolPlacement at{heading_, cx_, cy_, rx_, ry_};
    DrawNavaids(m_, c_, variation_, at);
    if (in_.mapOptions & MAP_OPTION_ARPT) DrawAirports(m_, c_, variation_, at);
    if ((in_.mapOptions & MAP_OPTION_WPT) && range_ <= 40) ::DrawWaypoints(m_, c_, variation_, at);
  }
  if (m_.fmcPointers == nullptr) return;
  if (mode == EFIS_MODE_PLAN) {
    heading_ = 0;
    Recentre();
    cx_ = m_.layout.width / 2.0;
    cy_ = m_.layout.height / 1.9;
    ChoosePlanCentre();
  }
  ClipToMap();
  for (const FixInfoRecord* fix : {m_.fmcPointers->fixInfo1, m_.fmcPointers->fixInfo2})
    if (fix != nullptr && fix->fixEntered != 0) DrawFixInfo(*fix);

  const int32_t s = in_.activeRouteState;
  const int32_t page = in_.pageId ? *in_.pageId : 0;
  const FmcStateRecord* state = in_.fmcState;
  auto shownOnCdu = [&](int32_t route) {
    if (state == nullptr) return false;
    return (page == PAGE_ID_LEGS && state->legsRouteShown == route) ||
           ((page == PAGE_ID_RTE || page == PAGE_ID_RTE_2) && state->rteRouteShown == route);
  };
  if (in_.modBackup && (s == RTE1_MODIFIED || s == RTE2_MODIFIED))
    DrawRoute(*in_.modBackup, RouteKind::kBackup, true, true);
  if (in_.rte2 && (s == RTE2_ACTIVE || shownOnCdu(2)))
    DrawRoute(*in_.rte2, RouteKind::kRte2, s == RTE2_ACTIVE, s == RTE2_ACTIVE);
  if (in_.rte1 && (s == RTE1_ACTIVE || shownOnCdu(1)))
    DrawRoute(*in_.rte1, RouteKind::kRte1, s == RTE1_ACTIVE, s == RTE1_ACTIVE);

  if (mode == EFIS_MODE_MAP && m_.autoflight != nullptr)
    DrawAltitudeRangeArc(m_, c_, m_.layout.width / 2, static_cast<int>(0.85 * m_.layout.height),
                         m_.layout.arcRadius, m_.layout.arcRadius);
  c_.ResetClip();
}

}  // namespace hsi_route

void DrawRouteAndMapData(EhsiModule& m, gfx::Canvas& canvas, double heading, double cx, double cy, double rx,
                         double ry) {
  hsi_route::RoutePicture(m, canvas, heading, cx, cy, rx, ry).Draw();
}
