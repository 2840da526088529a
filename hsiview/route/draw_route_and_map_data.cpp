// The FMC's picture on the MAP and PLAN displays, read in place from the FMC's
// records every frame: background symbols (MAP), the PLAN centre, FIX INFO,
// the routes with their airports, lines, waypoints, holds, T/C and T/D, and the
// active waypoint's time and distance.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/fmc/fix_info_record.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/hold_path_record.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_enums.h"
#include "common/fmc/route_record.h"
#include "common/geo/julian_day.h"
#include "common/perf/isa_airspeeds.h"
#include "hsiview/frame/ehsi_state.h"
#include "hsiview/geometry/display_geometry.h"
#include "hsiview/map/map_modes.h"
#include "hsiview/route/route_map.h"
#include "hsiview/route/route_path.h"
#include "hsiview/symbols/map_symbols.h"

namespace {

constexpr gfx::TextOptions kNearNear{gfx::HAlign::kLeft, gfx::VAnchor::kTop, std::nullopt};
constexpr gfx::TextOptions kNearFar{gfx::HAlign::kLeft, gfx::VAnchor::kBottom, std::nullopt};
constexpr gfx::TextOptions kFarFar{gfx::HAlign::kRight, gfx::VAnchor::kBottom, std::nullopt};
constexpr gfx::TextOptions kCentreFar{gfx::HAlign::kCenter, gfx::VAnchor::kBottom, std::nullopt};

// The CDU pages the map follows.
constexpr int32_t PAGE_ID_RTE = 8;
constexpr int32_t PAGE_ID_LEGS = 9;
constexpr int32_t PAGE_ID_RTE_2 = 16;
constexpr int32_t MAP_OPTION_DATA = 2;
// Lies outside the range of latitudes and longitudes, so no real position can equal it. It is
// compared exactly.
constexpr double NO_FMC_POINT = 200.0;
// This is 3.141592654 / 180, the same rounded pi that the arc and hold sums below use.
constexpr double kDegToRad = 0.017453292522222223;

// DrawRoute only tells kBackup from the other two: a backup route never sets fromPresentTrack.
enum class RouteKind { kRte1, kRte2, kBackup };

// The first leg of a list, at most MAX_ROUTE_LEGS + 1 steps back.
const RouteLeg* FirstLeg(const RouteLeg* any) {
  // The step limit ends the walk even if the prev links form a loop.
  if (any == nullptr) return nullptr;
  for (int steps = 0; any->prev != nullptr && steps <= MAX_ROUTE_LEGS; ++steps) any = any->prev;
  return any;
}

// Calls visit for each leg in list order, at most MAX_ROUTE_LEGS + 1 of them.
template <typename Visit>
void ForEachLeg(const RouteRecord& route, Visit visit) {
  // route.legs may point anywhere in the list, so the walk goes back to the front before it moves
  // forward.
  const RouteLeg* leg = FirstLeg(route.legs);
  for (int steps = 0; leg != nullptr && steps <= MAX_ROUTE_LEGS; ++steps, leg = leg->next) visit(*leg);
}

// A position turned into a canvas point, with its distance from the map centre in the same unit as
// range_.
struct Placed {
  gfx::Point at;
  float distance = 0;
};

// Paints one frame. Draw settles the heading, the screen centre and the map centre first, because
// every later position goes through Place, which depends on all of them. Each DrawRoute then
// refills the one leg cache in m_.map, and the waypoint, hold and active waypoint methods read
// that cache, so they are only valid for the route filled last.
class RoutePicture {
 public:
  RoutePicture(EhsiModule& m, gfx::Canvas& c, double heading, double cx, double cy, double rx, double ry)
      : m_(m), in_(m.in), c_(c), p_(m.paint), s_(m.layout.s), variation_(m.variation), fixVariation_(m.grid),
        heading_(heading), cx_(cx), cy_(cy), rx_(rx), ry_(ry), range_(m.in.range), mapLat_(m.in.frameLat),
        mapLon_(m.in.frameLon) {}

  void Draw();

 private:
  // Screen angles run clockwise from the right because y grows downward, so taking off the heading
  // plus 90 degrees puts the heading at the top. With heading 90, a bearing of 90 becomes -90,
  // straight up. Call this again whenever heading_ changes.
  void Recentre() { q_ = (heading_ + 90.0) * kDegToRad; }
  Placed Place(double lat, double lon) {
    Placed p;
    float bearing = 0;
    // The bearing comes back in radians, and range_ maps to rx_ and ry_. With range 40 and ry_
    // 200, a point 20 away straight ahead lands 100 above the centre.
    DistanceAndMagneticBearing(variation_, mapLat_, mapLon_, lat, lon, &p.distance, &bearing);
    p.at = {cx_ + std::cos(bearing - q_) * rx_ * p.distance / range_,
            cy_ + std::sin(bearing - q_) * ry_ * p.distance / range_};
    return p;
  }
  // screenAngle must already have q_ taken off. A negative nm goes the opposite way, which
  // DrawAirport uses for the centreline behind the threshold.
  gfx::Point Along(gfx::Point from, double screenAngle, double nm) const {
    return {from.x + std::cos(screenAngle) * rx_ * nm / range_, from.y + std::sin(screenAngle) * ry_ * nm / range_};
  }
  void Circle(const gfx::Pen& pen, gfx::Point c, double rx, double ry) {
    c_.DrawEllipse(pen, {c.x - rx, c.y - ry, 2 * rx, 2 * ry});
  }
  // The old clip is dropped first so that the ellipse replaces it. Anything that lifts the clip in
  // mid-route has to call this again before the rest of the route is drawn.
  void ClipToMap() {
    const double W = m_.layout.width, H = m_.layout.height;
    c_.ResetClip();
    c_.ClipEllipse({W / 2 - 0.9 * rx_, 0.85 * H - 0.9 * ry_, 1.8 * rx_, 1.8 * ry_});
  }

  void ChoosePlanCentre();
  void DrawFixInfo(const FixInfoRecord& fix);
  void DrawRoute(const RouteRecord& route, RouteKind kind, bool activeStyle, bool activeRoute);
  void FillCache(const RouteRecord& route);
  void PutLeg(int entry, const RouteLeg& leg, bool withOffset);
  void DrawActiveWaypointData(int index);
  void DrawAirport(const RouteRecord& route, bool destination);
  void DrawRouteWaypoints(bool activeRoute);
  void DrawHold(int index, bool activeRoute, const gfx::Pen& pen);
  void HalfCircle(gfx::Path& path, gfx::Point a, gfx::Point b, gfx::Point away);
  void DrawClimbDescentPoints();

  EhsiModule& m_;
  const EhsiFrameInputs& in_;
  gfx::Canvas& c_;
  const EhsiPaintSet& p_;
  double s_;
  VariationSource& variation_;    // measured from the map centre all frame
  VariationSource fixVariation_;  // measured from a FIX INFO fix
  // cx_ and cy_ are the screen point of the map centre, and rx_ and ry_ are the screen lengths
  // that stand for range_. They are kept apart so the picture may be stretched, and range_ must
  // not be zero because Place divides by it.
  double heading_, cx_, cy_, rx_, ry_, range_;
  double mapLat_, mapLon_;
  double q_ = 0;
};

// Moves the map centre to a leg of the route shown on the LEGS page. On another page, with no
// usable route or with a leg whose position is not finite, the centre keeps its frame position.
void RoutePicture::ChoosePlanCentre() {
  const FmcStateRecord* state = in_.fmcState;
  if (state == nullptr || in_.pageId == nullptr || *in_.pageId != PAGE_ID_LEGS) return;
  const int32_t shown = state->legsRouteShown;
  const RouteRecord* route = shown == 1 ? in_.rte1 : (shown == 2 ? in_.rte2 : nullptr);
  if (route == nullptr || route->legCount < 1 || route->legs == nullptr) return;
  // The route test above lets only 1 and 2 through, so the index is 0 or 1.
  const int32_t step = state->legsStep[shown - 1];
  const RouteLeg* centre = nullptr;
  ForEachLeg(*route, [&](const RouteLeg& leg) {
    // A step inside the route picks the leg with that number, and any other step picks the active
    // leg. ForEachLeg cannot stop early, so the null test keeps the first match.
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

void RoutePicture::DrawFixInfo(const FixInfoRecord& fix) {
  const Placed f = Place(fix.fix.lat, fix.fix.lon);
  const gfx::Point x = f.at;
  switch (fix.fix.legKind) {
    case FIX_KIND_DME: DrawNavaidSymbol(m_, c_, x, NAVAID_KIND_DME, p_.skyBluePen); break;
    case FIX_KIND_VOR: DrawNavaidSymbol(m_, c_, x, NAVAID_KIND_VOR, p_.skyBluePen); break;
    case FIX_KIND_AIRPORT: Circle(p_.skyBluePen, x, 4 * s_, 4 * s_); break;
    case FIX_KIND_FIX: {
      const gfx::Point pts[] = {{x.x - 4, x.y + 2}, {x.x, x.y - 4}, {x.x + 4, x.y + 2}};
      c_.DrawPolygon(p_.skyBluePen, pts);
      break;
    }
    default: DrawNavaidSymbol(m_, c_, x, NAVAID_KIND_VOR_DME, p_.skyBluePen); break;
  }
  c_.DrawText(std::string(fix.fix.name, strnlen(fix.fix.name, sizeof fix.fix.name)), {x.x + 6 * s_, x.y + 4 * s_},
              p_.smallFont, p_.skyBlueBrush.argb, kNearNear);
  // Whole-number arithmetic: an rx_ of 410.7 becomes 410 and gives a radius of 20.
  const int rx = static_cast<int>(rx_), ry = static_cast<int>(ry_);
  Circle(p_.greenPen, x, rx / 20, ry / 20);
  for (const FixInfoEntry& e : fix.entries) {
    char text[16];
    if (e.kind >= FIX_ENTRY_DISTANCE) {
      const double rX = e.distance * rx_ / range_, rY = e.distance * ry_ / range_;
      Circle(p_.greenDashPen, x, rX, rY);
      std::snprintf(text, sizeof text, "%d", e.distance);
      // 0.72 is a little more than the cosine of 45 degrees, so the number sits just outside the
      // ring at its lower right.
      c_.DrawText(text, {x.x + 0.72 * rX, x.y + 0.72 * rY}, p_.smallFont, p_.greenBrush.argb, kNearNear);
    }
    if (e.kind == FIX_ENTRY_RADIAL || e.kind == FIX_ENTRY_RADIAL_DISTANCE) {
      double variation = 0;
      // The variation is taken at the fix, not at the map centre: from the grid if it is loaded,
      // otherwise from the field model, whose radians are turned into degrees. A result that is
      // not finite counts as 0.
      if (m_.grid.loaded) {
        variation = LookupMagVar(m_.grid, fix.fix.lat, fix.fix.lon);
      } else if (std::isfinite(fix.fix.lat) && std::isfinite(fix.fix.lon)) {
        variation = MagneticVariation(fix.fix.lat * kDegToRad, fix.fix.lon * kDegToRad, 0.0,
                                      JulianDay(HSI_MODEL_YEAR, HSI_MODEL_MONTH, HSI_MODEL_DAY), IGRF_1995, nullptr) /
                    kDegToRad;
        if (!std::isfinite(variation)) variation = 0;
      }
      double lat2 = 0, lon2 = 0;
      // The radial is turned into a second point 10 out from the fix, and the bearing to that
      // point is then measured from the fix. This gives an angle in the same form that Place uses,
      // so q_ can be taken off in the same way.
      ProjectPosition(fix.fix.lat, fix.fix.lon, 10.0, e.radial + variation, &lat2, &lon2);
      float d = 0, b = 0;
      DistanceAndMagneticBearing(fixVariation_, fix.fix.lat, fix.fix.lon, lat2, lon2, &d, &b);
      const double angle = b - q_;
      // Adding the fix's own distance makes the line long enough to cross the whole range from a
      // fix off centre. With range 40 and a fix 30 out, it runs 70, as far as the opposite edge.
      const double length = (range_ + f.distance) / range_;
      const gfx::Point end{x.x + std::cos(angle) * rx_ * length, x.y + std::sin(angle) * ry_ * length};
      c_.Line(p_.greenDashPen, x, end);
      std::snprintf(text, sizeof text, "%d", e.radial);
      c_.DrawText(text, {x.x + 30 * std::cos(angle) + 2 * s_, x.y + 30 * std::sin(angle) + 2 * s_}, p_.smallFont,
                  p_.greenBrush.argb, kNearNear);
    }
  }
}

// Copies one leg into a cache entry. The caller must keep entry within the arrays. The cache also
// holds the leg's address, so the FMC's record has to stay in place while the cache is read.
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
  // A vectors leg counts as a discontinuity whatever its own flag says, so DrawRouteWaypoints
  // gives it no symbol or label.
  k.discontinuity[entry] = leg.procLegType == PROC_VECTORS ? 1 : leg.discontinuity;
  k.holdFlag[entry] = leg.isHold;
  k.legKind[entry] = leg.legKind;
  k.procLegType[entry] = leg.procLegType;
  // procTurn packs two values: 0x00020001 gives flyOver 1 and turnDirection 2.
  k.flyOver[entry] = static_cast<int32_t>(leg.procTurn & 0xFFFFu);
  k.turnDirection[entry] = static_cast<int32_t>(leg.procTurn >> 16);
  k.course[entry] = static_cast<float>(leg.procCourse);
  // A speed of 0 means none was given, and 180 stands in for it. Below 1 the speed is a Mach
  // number, otherwise a calibrated airspeed: 0.78 goes through IsaMachToTas and 250 through
  // IsaCasToTas.
  const double speed = leg.speed == 0 ? 180.0 : leg.speed;
  k.tas[entry] = static_cast<float>(speed < 1 ? IsaMachToTas(speed, leg.altitude) : IsaCasToTas(speed, leg.altitude));
  if (withOffset && leg.offsetLat != NO_FMC_POINT) {
    const Placed o = Place(leg.offsetLat, leg.offsetLon);
    k.offsetX[entry] = static_cast<float>(o.at.x);
    k.offsetY[entry] = static_cast<float>(o.at.y);
  }
}

// Entry 0 is the point where the line starts. A FROM leg, if there is one, takes entry 1 and moves
// the numbered legs up by one, so with five legs, leg 1 lands in entry 2 and count becomes 6.
// Without it, leg 1 is entry 1.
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
  // The aircraft's position may itself be unusable, so the map centre is the last resort and keeps
  // the start point finite.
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
  if (fromLeg) PutLeg(1, route.fromLeg, withOffset);
  const int legCount = route.legCount < MAX_ROUTE_LEGS ? route.legCount : MAX_ROUTE_LEGS;
  ForEachLeg(route, [&](const RouteLeg& leg) {
    // A leg numbered outside the route would land beside the cache or on another leg.
    if (leg.legNumber < 1 || leg.legNumber > legCount) return;
    const int entry = leg.legNumber + shift;
    PutLeg(entry, leg, withOffset);
    // The index is that of the cache entry, not the leg number, and the two differ by one when
    // there is a FROM leg. It is set only in this walk, so the FROM leg itself never becomes the
    // active one.
    if (leg.activeFlag == 1) k.activeWaypointIndex = entry;
  });
  k.count = legCount + shift;
}

void RoutePicture::DrawActiveWaypointData(int index) {
  const RouteLegCache& k = m_.map.routeLegCache;
  const RouteLeg* leg = k.leg[index];
  if (leg == nullptr) return;
  const double W = m_.layout.width, H = m_.layout.height;
  double D = Place(leg->lat, leg->lon).distance;
  const HoldPathRecord* hold = in_.fmcState ? in_.fmcState->holdPath : nullptr;
  // While a hold at the active waypoint is being flown, the hold record supplies the distance
  // instead of the straight line to the fix.
  if (k.holdFlag[index] && !k.discontinuity[index] && hold != nullptr && hold->state >= 1) D = hold->distanceToFix;
  const double gs = in_.groundSpeed;
  std::string time = "------z";
  // The limit of 60 also keeps the division away from zero. The sum is in hours: 14, 30 and 0 with
  // D 60 and a ground speed of 240 give 14.5 + 0.25 = 14.75, which is 14:45.
  if (in_.tokens[60] != 1 && gs >= 60)
    time = FormatWaypointEta(in_.tokens[6] + in_.tokens[7] / 60.0 + in_.tokens[5] / 3600.0 + D / gs);
  // The two texts sit in the top corners, where the map ellipse could cut them off, so the clip is
  // lifted here and put back at the end.
  c_.ResetClip();
  c_.DrawText(time, {0.99 * W, 0.08 * H}, p_.largeFont, p_.whiteBrush.argb, kFarFar);
  const bool positionShown =
      in_.effectiveMode != EFIS_MODE_PLAN || (m_.SideState().irsValid == 1 && in_.irsMode != 4 && in_.irsMode != 6);
  c_.DrawText(positionShown ? FormatWaypointDistance(D) : "---nm", {0.02 * W, 0.08 * H}, p_.largeFont,
              p_.whiteBrush.argb, kNearFar);
  ClipToMap();
}

// Draws one end of the route in one of three ways: a runway strip with centrelines at ranges up to
// 40, a circle with a heading tick at longer ranges, or just an airport circle and name when no
// runway length is known.
void RoutePicture::DrawAirport(const RouteRecord& route, bool destination) {
  const AirportRunwayRecord& rw = destination ? route.destRunway : route.originRunway;
  const char* icaoField = destination ? route.destination : route.origin;
  const std::string icao(icaoField, strnlen(icaoField, sizeof route.origin));
  const std::string designator(rw.runway, strnlen(rw.runway, sizeof rw.runway));
  if (rw.runwayLength != 0) {
    const Placed t = Place(rw.lat, rw.lon);
    const double along = rw.runwayHeading * kDegToRad - q_;
    if (range_ <= 40) {
      // At these ranges a runway up to 40 away is kept even when range_ is 10, as its centreline
      // may still reach into view. The negated test also turns away a distance that is not a
      // number.
      if (!(t.distance <= range_ || t.distance <= 40)) return;
      // Dividing by 6080 turns feet into the nm that Along expects, so a length of 9120 becomes
      // 1.5.
      const gfx::Point end = Along(t.at, along, rw.runwayLength / 6080.0);
      c_.Line(p_.wideWhitePen, t.at, end);
      // The narrower black line must come after the wide white one: it hollows out the strip and
      // leaves two white edges.
      c_.Line(p_.blackPen, t.at, end);
      c_.Line(p_.whiteShortDashPen, end, Along(end, along, 14.1));
      c_.Line(p_.whiteShortDashPen, t.at, Along(t.at, along, -14.1));
      // A quarter turn clockwise on the screen, which puts the designator to the right of the
      // runway as seen along its heading.
      const double side = along + 90.0 * kDegToRad;
      c_.DrawText(designator, {t.at.x + std::cos(side) * rx_ / 15, t.at.y + std::sin(side) * ry_ / 15 + 8 * s_},
                  p_.largeFont, p_.whiteBrush.argb, kCentreFar);
      return;
    }
    if (!(t.distance <= range_)) return;
    const double r = static_cast<int>(rx_) / 20, ryy = static_cast<int>(ry_) / 20;
    Circle(p_.whitePen, t.at, r, ryy);
    c_.Line(p_.whitePen, t.at, {t.at.x + 1.3 * r * std::cos(along), t.at.y + 1.3 * ryy * std::sin(along)});
    c_.DrawText(icao, {t.at.x + rx_ / 15, t.at.y}, p_.largeFont, p_.whiteBrush.argb, kNearFar);
    c_.DrawText(designator, {t.at.x + rx_ / 15, t.at.y + 12 * s_}, p_.largeFont, p_.whiteBrush.argb, kNearFar);
    return;
  }
  if (icao.empty()) return;
  const Placed a = Place(destination ? route.destLat : route.originLat, destination ? route.destLon : route.originLon);
  // With range 80 the airport shows up to 36 away, or up to 72 in EFIS_MODE_MAP.
  if (!(a.distance <= 0.45 * range_ || (a.distance <= 0.9 * range_ && in_.effectiveMode == EFIS_MODE_MAP))) return;
  Circle(p_.skyBluePen, a.at, 4 * s_, 4 * s_);
  c_.DrawText(icao, {a.at.x + 6 * s_, a.at.y + 9 * s_}, p_.largeFont, p_.skyBlueBrush.argb, kNearFar);
}

// A half circle on the diameter a-b bulging away from the point away.
void RoutePicture::HalfCircle(gfx::Path& path, gfx::Point a, gfx::Point b, gfx::Point away) {
  const gfx::Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
  const double r = std::hypot(b.x - a.x, b.y - a.y) / 2;
  // Coincident points have no diameter, and neither does a result that is not a number, so no arc
  // is added.
  if (!(r > 0)) return;
  const double start = std::atan2(a.y - mid.y, a.x - mid.x);
  const double outward = std::atan2(mid.y - away.y, mid.x - away.x);
  // Clockwise from a, the arc's middle lies a quarter turn on.
  const double middle = start + 3.141592654 / 2;
  // A positive cosine means the clockwise arc's middle lies within a quarter turn of the outward
  // direction. For a (0,0), b (10,0) and away (5,20), start is 180, middle is 270 and outward is
  // -90, the same direction, so the arc runs clockwise over the top.
  const bool clockwise = std::cos(middle - outward) > 0;
  path.StartFigure();
  path.AddArc({mid.x - r, mid.y - r, 2 * r, 2 * r}, start * 180.0 / 3.141592654, clockwise ? 180.0 : -180.0);
}

// Draws the racetrack from four corners. P[0] to P[1] and P[2] to P[3] are the turns, and P[1] to
// P[2] and P[0] to P[3] are the straight sides. The corners come from the hold record when this is
// the active hold of the active route, otherwise from a fixed pattern 4 by 4 nm at the fix.
void RoutePicture::DrawHold(int index, bool activeRoute, const gfx::Pen& pen) {
  const RouteLegCache& k = m_.map.routeLegCache;
  const HoldPathRecord* hold = in_.fmcState ? in_.fmcState->holdPath : nullptr;
  gfx::Point P[4];
  if (activeRoute && index == k.activeWaypointIndex && !k.discontinuity[index] && hold != nullptr && hold->state >= 1) {
    for (int i = 0; i < 4; ++i) P[i] = Place(hold->pointLat[i], hold->pointLon[i]).at;
  } else {
    // The entry must hold a leg here; DrawRouteWaypoints has already skipped those that do not.
    const RouteLeg& leg = *k.leg[index];
    const double outbound = (leg.holdInboundCourse + 180.0) * kDegToRad - q_;
    const double inbound = outbound + 3.141592654;
    // Right turns add a quarter turn to the inbound direction and left turns take one off. With
    // north up, inbound course 90 and right turns, inbound points right and the pattern lies below
    // it, to the south.
    const double sideways = inbound + (leg.holdTurnLeft == 0 ? 1 : -1) * 3.141592654 / 2;
    P[0] = {k.x[index], k.y[index]};
    P[1] = Along(P[0], sideways, 4);
    P[2] = Along(P[1], outbound, 4);
    P[3] = Along(P[0], outbound, 4);
  }
  gfx::Path path;
  const gfx::Point mid01{(P[0].x + P[1].x) / 2, (P[0].y + P[1].y) / 2};
  const gfx::Point mid23{(P[2].x + P[3].x) / 2, (P[2].y + P[3].y) / 2};
  // Each turn bulges away from the middle of the other end, so the outline stays right whichever
  // way the hold turns.
  HalfCircle(path, P[0], P[1], mid23);
  HalfCircle(path, P[2], P[3], mid01);
  path.StartFigure();
  path.AddLine(P[1], P[2]);
  path.StartFigure();
  path.AddLine(P[0], P[3]);
  c_.DrawPath(pen, path);
}

void RoutePicture::DrawRouteWaypoints(bool activeRoute) {
  const RouteLegCache& k = m_.map.routeLegCache;
  const bool data = (in_.mapOptions & MAP_OPTION_DATA) != 0;
  // Entry 0 is only the start of the line and has no leg, so symbols begin at 1.
  for (int i = 1; i <= k.count; ++i) {
    const RouteLeg* leg = k.leg[i];
    if (leg == nullptr || k.legKind[i] == LEG_RUNWAY || k.discontinuity[i]) continue;
    if (std::strncmp(leg->name, "DTOXX", 5) == 0) continue;
    const bool active = i == k.activeWaypointIndex;
    const gfx::Pen& pen = active ? p_.magentaPen : p_.whitePen;
    const gfx::Argb colour = active ? p_.magentaBrush.argb : p_.whiteBrush.argb;
    const gfx::Point x{k.x[i], k.y[i]};
    const int kind = k.legKind[i];
    const bool procedurePoint = (kind == LEG_STAR || kind == LEG_SID || kind == LEG_APPROACH ||
                                 kind == LEG_SID_RUNWAY || kind == LEG_STAR_RUNWAY) &&
                                (k.procLegType[i] == PROC_INTERCEPT || k.procLegType[i] == PROC_ALTITUDE);
    if (procedurePoint) {
      Circle(pen, x, rx_ / 80, ry_ / 80);
    } else {
      // A four-pointed star: tips 7 units out on the axes, with notches 2 units in on the
      // diagonals between them.
      const gfx::Point star[] = {{x.x - 7 * s_, x.y},         {x.x - 2 * s_, x.y - 2 * s_}, {x.x, x.y - 7 * s_},
                                 {x.x + 2 * s_, x.y - 2 * s_}, {x.x + 7 * s_, x.y},         {x.x + 2 * s_, x.y + 2 * s_},
                                 {x.x, x.y + 7 * s_},         {x.x - 2 * s_, x.y + 2 * s_}};
      c_.DrawPolygon(pen, star);
    }
    if (k.holdFlag[i]) DrawHold(i, activeRoute, activeRoute ? p_.magentaPen : p_.whitePen);
    const std::string name = WaypointLabelName(leg->name, sizeof leg->name, k.procLegType[i]);
    c_.DrawText(WaypointLabel(name, data, k.predictedTime[i], static_cast<uint32_t>(k.constraintFlags[i]),
                              k.altitudeKind[i], k.altitude[i], k.altitudeAbove[i]),
                {x.x + 6 * s_, x.y + 4 * s_}, p_.smallFont, colour, kNearNear);
  }
}

void RoutePicture::DrawClimbDescentPoints() {
  const PerfRecord* perf = m_.fmcPointers ? m_.fmcPointers->perfAct : nullptr;
  if (perf == nullptr) return;
  auto point = [&](double lat, double lon, const char* text) {
    // A coordinate of exactly 0 is read as a point that has not been worked out.
    if (lat == 0 || lon == 0) return;
    const Placed p = Place(lat, lon);
    if (!(p.distance <= range_)) return;
    Circle(p_.greenPen, p.at, rx_ / 80, ry_ / 80);
    c_.DrawText(text, {p.at.x + rx_ / 20, p.at.y}, p_.smallFont, p_.greenBrush.argb, kNearNear);
  };
  point(perf->tocLat, perf->tocLon, "T/C");
  point(perf->tdLat, perf->tdLon, "T/D");
}

void RoutePicture::DrawRoute(const RouteRecord& route, RouteKind kind, bool activeStyle, bool activeRoute) {
  if (route.legs == nullptr || route.legCount < 1) return;
  // This has to come before everything below, because the active waypoint, the path and the
  // symbols all read the cache. It also wipes the route drawn before, which is why each route is
  // finished before the next begins.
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

// Works from back to front: background symbols, FIX INFO, routes, then the altitude range arc. The
// background symbols need no FMC pointers and are drawn before the test for them, so they still
// appear when there are none.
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
    // PLAN is drawn north up, so q_ has to be worked out again. The new screen and map centres
    // must also be in place before the first call to Place, or the fixes and routes would not line
    // up.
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
  // A route that is not active is still drawn while its CDU page is open, and then takes the white
  // dashed style.
  auto shownOnCdu = [&](int32_t route) {
    if (state == nullptr) return false;
    return (page == PAGE_ID_LEGS && state->legsRouteShown == route) ||
           ((page == PAGE_ID_RTE || page == PAGE_ID_RTE_2) && state->rteRouteShown == route);
  };
  // While a route is being modified, the backup is drawn as the active one, in magenta and with
  // the waypoint data. The routes follow in the order backup, 2, 1, so later ones paint over
  // earlier ones.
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

}  // namespace

void DrawRouteAndMapData(EhsiModule& m, gfx::Canvas& canvas, double heading, double cx, double cy, double rx,
                         double ry) {
  // A new picture is built for each call, so the changes PLAN makes to heading and centre do not
  // carry over to the next frame.
  RoutePicture(m, canvas, heading, cx, cy, rx, ry).Draw();
}
