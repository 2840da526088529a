// The route's points on the map: waypoint symbols and labels, holds, T/C and
// T/D, and the active waypoint's time and distance in the top corners.
#include <algorithm>

#include "common/fmc/hold_path_record.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_enums.h"
#include "common/fmc/route_leg.h"
#include "common/geo/angle_units.h"
#include "common/systems/efis_settings.h"
#include "common/systems/irs_record.h"
#include "hsiview/route/route_map.h"
#include "hsiview/route/route_picture.h"

namespace hsi_route {

// D starts as the straight distance that Place gives and feeds both corners, the arrival time and
// the distance, so the two texts agree with each other. A missing leg returns before the clip or
// the canvas is touched.
void RoutePicture::DrawActiveWaypointData(int index) {
  const RouteLegCache& k = m_.map.routeLegCache;
  const RouteLeg* leg = k.leg[index];
  if (leg == nullptr) return;
  const double W = m_.layout.width, H = m_.layout.height;
  double D = Place(leg->lat, leg->lon).distance;
  const HoldPathRecord* hold = in_.fmcState ? in_.fmcState->holdPath : nullptr;
  // While the active leg is being held, the distance to the fix comes from the hold path instead
  // of the straight line, since the way round the racetrack is longer than the direct one.
  if (k.holdFlag[index] && !k.discontinuity[index] && hold != nullptr && hold->state >= 1) D = hold->distanceToFix;
  const double gs = in_.groundSpeed;
  // A discontinuity as the active leg is no point to fly to: its place is
  // the fix just passed, behind the aircraft. The placeholders say so.
  const bool flownTo = !k.discontinuity[index];
  std::string time = "------z";
  // The sum is in hours: at 10:30:00 with D 120 and a ground speed of 240 it is 10.5 + 0.5 = 11.0.
  // It is not wrapped at midnight here, so 23.8 + 0.5 reaches the formatter as 24.3. The floor of
  // 60 also keeps a zero speed out of the division.
  if (flownTo && in_.tokens.onGround != 1 && gs >= 60)
    time = FormatWaypointEta(in_.tokens.utcHour + in_.tokens.utcMinute / 60.0 + in_.tokens.utcSecond / 3600.0 + D / gs);
  // The corner texts must not be cut by the map's clip, so it is lifted for both and set again by
  // ClipToMap at the end. A return added between the two would leave later drawing unclipped.
  c_.ResetClip();
  c_.DrawText(time, {0.99 * W, 0.08 * H}, p_.largeFont, p_.whiteBrush.argb, kFarFar);
  // Outside plan mode the distance needs only a point that is flown to. In plan mode it also needs
  // a valid IRS that is not showing an align mode.
  const bool positionShown =
      flownTo &&
      (in_.effectiveMode != EFIS_MODE_PLAN || (m_.SideState().irsValid == 1 && !IsDisplayedAlignMode(in_.irsMode)));
  c_.DrawText(positionShown ? FormatWaypointDistance(D) : "---nm", {0.02 * W, 0.08 * H}, p_.largeFont,
              p_.whiteBrush.argb, kNearFar);
  ClipToMap();
}

// Adds the half circle that has a and b as its ends and bulges away from the point away. Centre
// and radius come from the middle of a and b; only the sweep direction has to be chosen.
void RoutePicture::HalfCircle(gfx::Path& path, gfx::Point a, gfx::Point b, gfx::Point away) {
  const gfx::Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
  const double r = std::hypot(b.x - a.x, b.y - a.y) / 2;
  // Coinciding ends give no circle and nothing is added; written as a negation, the test also
  // stops a radius that is not a number.
  if (!(r > 0)) return;
  const double start = std::atan2(a.y - mid.y, a.x - mid.x);
  const double outward = std::atan2(mid.y - away.y, mid.x - away.x);
  // Clockwise from a, the arc's middle lies a quarter turn on.
  const double middle = start + geo::kPiTo9Places / 2;
  // The cosine is positive when the clockwise arc's middle points within a quarter turn of
  // outward. With a (0,0), b (10,0) and away (5,20), start is 180 degrees, middle 270 and outward
  // -90, which is the same direction, so the arc runs clockwise over the top.
  const bool clockwise = std::cos(middle - outward) > 0;
  path.StartFigure();
  path.AddArc({mid.x - r, mid.y - r, 2 * r, 2 * r}, geo::kAircraftAngles.ToDegrees(start), clockwise ? 180.0 : -180.0);
}

// Draws the racetrack from four corners: P[0] to P[1] and P[2] to P[3] are the turns, P[1] to P[2]
// and P[0] to P[3] the straights. The corners come from the hold path when this is the active hold
// being flown, otherwise from the leg's course and turn direction.
void RoutePicture::DrawHold(int index, bool activeRoute, const gfx::Pen& pen) {
  const RouteLegCache& k = m_.map.routeLegCache;
  const HoldPathRecord* hold = in_.fmcState ? in_.fmcState->holdPath : nullptr;
  gfx::Point P[4];
  if (activeRoute && index == k.activeWaypointIndex && !k.discontinuity[index] && hold != nullptr && hold->state >= 1) {
    for (int i = 0; i < 4; ++i) P[i] = Place(hold->pointLat[i], hold->pointLon[i]).at;
  } else {
    // The leg must exist here; DrawRouteWaypoints skips empty entries before it calls.
    const RouteLeg& leg = *k.leg[index];
    const double outbound = (leg.holdInboundCourse + 180.0) * kDegToRad - q_;
    const double inbound = outbound + geo::kPiTo9Places;
    // For an inbound course of 090 and right turns, before q_ is taken off, outbound is 270,
    // inbound 450 (that is 090) and sideways 180, so the pattern lies south of the course. A left
    // turn gives 000 and puts it to the north.
    const double sideways = inbound + (leg.holdTurnLeft == 0 ? 1 : -1) * geo::kPiTo9Places / 2;
    P[0] = {k.x[index], k.y[index]};
    P[1] = Along(P[0], sideways, 4);
    P[2] = Along(P[1], outbound, 4);
    P[3] = Along(P[0], outbound, 4);
  }
  gfx::Path path;
  const gfx::Point mid01{(P[0].x + P[1].x) / 2, (P[0].y + P[1].y) / 2};
  const gfx::Point mid23{(P[2].x + P[3].x) / 2, (P[2].y + P[3].y) / 2};
  // Each turn bulges away from the middle of the opposite end, which keeps both arcs outside the
  // box whichever way the hold turns.
  HalfCircle(path, P[0], P[1], mid23);
  HalfCircle(path, P[2], P[3], mid01);
  path.StartFigure();
  path.AddLine(P[1], P[2]);
  path.StartFigure();
  path.AddLine(P[0], P[3]);
  c_.DrawPath(pen, path);
}

// Entries run from 1 to count inclusive, and entry 0 is not looked at. Runway legs,
// discontinuities and direct-to start legs get no symbol, label or hold.
void RoutePicture::DrawRouteWaypoints(bool activeRoute) {
  const RouteLegCache& k = m_.map.routeLegCache;
  const bool data = (in_.mapOptions & MAP_OPTION_DATA) != 0;
  for (int i = 1; i <= k.count; ++i) {
    const RouteLeg* leg = k.leg[i];
    if (leg == nullptr || k.legKind[i] == LEG_RUNWAY || k.discontinuity[i]) continue;
    if (IsDirectToFromLeg(*leg)) continue;
    const bool active = i == k.activeWaypointIndex;
    const gfx::Pen& pen = active ? p_.magentaPen : p_.whitePen;
    const gfx::Argb colour = active ? p_.magentaBrush.argb : p_.whiteBrush.argb;
    const gfx::Point x{k.x[i], k.y[i]};
    // A point beyond the map (most of a long route) is neither drawn nor labelled.
    const double half = std::max(7 * s_, std::max(rx_, ry_) / 80);
    const gfx::Point labelAt{x.x + 6 * s_, x.y + 4 * s_};
    // The widest label is estimated from the whole name field or the longest line of figures,
    // whichever is longer, so the visibility test needs no label text to be built.
    const int labelChars = std::max(static_cast<int>(sizeof leg->name), kWaypointLabelMostFigures);
    // The tested square takes the larger of the star's reach and the circle's radii, so it covers
    // whichever symbol is chosen below.
    if (!c_.MayShow({x.x - half, x.y - half, 2 * half, 2 * half}, &pen) &&
        !c_.MayShowText(labelAt, p_.smallFont, kNearNear, kWaypointLabelMostLines, labelChars)) {
      // A racetrack can reach into the map while its fix lies outside, so the hold is drawn even
      // when the point itself is skipped.
      if (k.holdFlag[i]) DrawHold(i, activeRoute, activeRoute ? p_.magentaPen : p_.whitePen);
      continue;
    }
    const int kind = k.legKind[i];
    const bool procedurePoint = (kind == LEG_STAR || kind == LEG_SID || kind == LEG_APPROACH ||
                                 kind == LEG_SID_RUNWAY || kind == LEG_STAR_RUNWAY) &&
                                (k.procLegType[i] == PROC_INTERCEPT || k.procLegType[i] == PROC_ALTITUDE);
    if (procedurePoint) {
      Circle(pen, x, rx_ / 80, ry_ / 80);
    } else {
      // Tips 7 units out alternate with inner corners 2 units out on both axes: around (100,100)
      // at scale 1 the outline runs (93,100), (98,98), (100,93), (102,98) and so on.
      const gfx::Point star[] = {{x.x - 7 * s_, x.y},         {x.x - 2 * s_, x.y - 2 * s_}, {x.x, x.y - 7 * s_},
                                 {x.x + 2 * s_, x.y - 2 * s_}, {x.x + 7 * s_, x.y},         {x.x + 2 * s_, x.y + 2 * s_},
                                 {x.x, x.y + 7 * s_},         {x.x - 2 * s_, x.y + 2 * s_}};
      c_.DrawPolygon(pen, star);
    }
    // A hold takes its colour from the route, while the symbol and label are magenta only for the
    // active waypoint.
    if (k.holdFlag[i]) DrawHold(i, activeRoute, activeRoute ? p_.magentaPen : p_.whitePen);
    const std::string name = WaypointLabelName(leg->name, sizeof leg->name, k.procLegType[i]);
    c_.DrawText(WaypointLabel(name, data, k.predictedTime[i], static_cast<uint32_t>(k.constraintFlags[i]),
                              k.altitudeKind[i], k.altitude[i], k.altitudeAbove[i]),
                labelAt, p_.smallFont, colour, kNearNear);
  }
}

void RoutePicture::DrawClimbDescentPoints() {
  const PerfRecord* perf = m_.fmcPointers ? m_.fmcPointers->perfAct : nullptr;
  if (perf == nullptr) return;
  auto point = [&](double lat, double lon, const char* text) {
    // A zero in either coordinate counts as a point not computed, so nothing is drawn for it.
    if (lat == 0 || lon == 0) return;
    const Placed p = Place(lat, lon);
    if (!(p.distance <= range_)) return;
    Circle(p_.greenPen, p.at, rx_ / 80, ry_ / 80);
    c_.DrawText(text, {p.at.x + rx_ / 20, p.at.y}, p_.smallFont, p_.greenBrush.argb, kNearNear);
  };
  point(perf->tocLat, perf->tocLon, "T/C");
  point(perf->tdLat, perf->tdLon, "T/D");
}

}  // namespace hsi_route
