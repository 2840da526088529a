/*
 * Finds where the flown route first meets the lines drawn from a fix, and the time and altitude
 * there. ComputeFixInfo clears the old results, lets ComputeAbeamPoint search if an abeam point
 * was asked for, then walks the route again for the radials and circles. Both searches share
 * WalkSegments, which hands over one piece of route at a time, and Settle, which writes the result
 * into the record. The no-position value marks a line as still open, so the reset has to come
 * before the walks.
 */
#include "fmcore/route/fix_info/fix_info_geometry.h"

#include <algorithm>
#include <cmath>

#include "common/fmc/fmc_state_enums.h"
#include "common/geo/angle_units.h"
#include "common/geo/angle_wrap.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/leg_entries/model_variation.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/routes_of_state.h"

namespace {

constexpr double kRadialLengthNm = 400.0;
constexpr double kAbeamReachNm = 75.0;

// One piece of the route flown with what the predictions say at its ends.
struct Segment {
  double lat1, lon1, lat2, lon2;
  bool predicted;  // the predictions give times to interpolate
  float time1, altitude1, time2, altitude2;
  double length;  // nm the times are spread over
};

// The segments in route order: the FROM point to leg 1 (while the route has a
// FROM point), then leg to leg; a discontinuity at either end drops a segment.
// `visit` returns true to stop.
template <typename Visit>
void WalkSegments(const FmcStateRecord& s, const RouteRecord& route, Visit visit) {
  // Without a VNAV phase no segment counts as predicted, whatever times the legs still hold.
  const bool vnav = s.vnavPhase > VNAV_PHASE_NONE;
  const RouteLeg* first = FirstLeg(route.legs);
  if (first == nullptr) return;
  // No real latitude exceeds 90, so a larger value means the route has no FROM point.
  if (first->discontinuity == 0 && std::fabs(route.fromLat) <= 90.0) {
    // The present time and altitude serve as start values here, as the FROM point supplies only a
    // position.
    const Segment seg{route.fromLat,
                      route.fromLon,
                      first->lat,
                      first->lon,
                      vnav && first->predictedTime != 0.0f,
                      static_cast<float>(s.utcHours),
                      static_cast<float>(s.altitudeRounded),
                      first->predictedTime,
                      static_cast<float>(first->altitude),
                      s.distanceToActive};
    if (visit(seg)) return;
  }
  for (const RouteLeg* a = first; a != nullptr && a->next != nullptr; a = a->next) {
    const RouteLeg* b = a->next;
    // Skips the gap but keeps walking, so crossings behind a discontinuity are still found.
    if (a->discontinuity != 0 || b->discontinuity != 0) continue;
    const Segment seg{a->lat,
                      a->lon,
                      b->lat,
                      b->lon,
                      vnav && a->predictedTime != 0.0f,
                      a->predictedTime,
                      static_cast<float>(a->altitude),
                      b->predictedTime,
                      static_cast<float>(b->altitude),
                      a->distance};
    if (visit(seg)) return;
  }
}

// Where the segment crosses the line from the fix to (endLat, endLon).
bool CrossLine(const Segment& seg, double fixLat, double fixLon, double endLat, double endLon, double& lat,
               double& lon) {
  // The radian routines count longitude west positive.
  double latRad = 0.0, lonRad = 0.0;
  // lat and lon are written only on a result of 1; the longitude sign is turned on the way in and
  // back on the way out.
  if (IntersectGreatCircles(geo::kRouteEditAngles.ToRadians(seg.lat1), geo::kRouteEditAngles.ToRadians(-seg.lon1),
                            geo::kRouteEditAngles.ToRadians(seg.lat2), geo::kRouteEditAngles.ToRadians(-seg.lon2),
                            geo::kRouteEditAngles.ToRadians(fixLat), geo::kRouteEditAngles.ToRadians(-fixLon),
                            geo::kRouteEditAngles.ToRadians(endLat), geo::kRouteEditAngles.ToRadians(-endLon), latRad,
                            lonRad) != 1)
    return false;
  lat = geo::kRouteEditAngles.ToDegrees(latRad);
  lon = -geo::kRouteEditAngles.ToDegrees(lonRad);
  return true;
}

// Settles an entry at a crossing, with its time and altitude when predicted.
void Settle(FixInfoEntry& e, const Segment& seg, double lat, double lon) {
  e.lat = static_cast<float>(lat);
  e.lon = static_cast<float>(lon);
  // Without predictions the entry has a position but keeps the reset time and altitude, so
  // HasCrossing alone does not promise an ETA.
  if (!seg.predicted) return;
  const double along = GreatCircleDistance(seg.lat1, seg.lon1, lat, lon);
  InterpolateAlongSegment(seg.time1, seg.altitude1, seg.time2, seg.altitude2, along, seg.length, e.eta, e.altitude);
}

bool Crosses(const FixInfoRecord& r, const FixInfoEntry& e, const Segment& seg, double& lat, double& lon) {
  const double fixLat = r.fix.lat, fixLon = r.fix.lon;
  if (e.kind == FIX_ENTRY_RADIAL) {
    // The radial is magnetic; adding the variation at the fix makes it true. Radial 350 with a
    // variation of 15 gives 365, wrapped to 5.
    const double bearing = geo::Wrap0To360OrZero(e.radial + ModelVariationDeg(fixLat, fixLon));
    double endLat = 0.0, endLon = 0.0;
    ProjectRhumbLine(fixLat, fixLon, kRadialLengthNm, bearing, endLat, endLon);
    return CrossLine(seg, fixLat, fixLon, endLat, endLon, lat, lon);
  }
  if (e.kind == FIX_ENTRY_DISTANCE)
    return IntersectCourseCircle(seg.lat1, seg.lon1, seg.lat2, seg.lon2, fixLat, fixLon, e.distance, lat, lon) == 1;
  return false;
}

// Clears results only: the kind, radial and distance entered stay, so the crossing can be computed
// again.
void Reset(FixInfoEntry& e) {
  e.lat = e.lon = FIX_INFO_NO_POSITION;
  e.eta = FIX_INFO_NO_ETA;
  e.altitude = FIX_INFO_NO_ALTITUDE;
}

}  // namespace

void InterpolateAlongSegment(float startTime, float startAltitude, float endTime, float endAltitude, double distance,
                             double length, float& time, float& altitude) {
  // Written as a negation so that a NaN length also takes this branch, and the division below
  // never sees zero.
  if (!(length > 0.0)) {
    time = startTime;
    altitude = startAltitude;
    return;
  }
  // The cap at 1 holds a point beyond the length at the end values. With 10 of 40 nm flown f is
  // 0.25, so 20000 to 24000 ft gives 21000.
  const double f = std::min(distance, length) / length;
  time = static_cast<float>(startTime + f * (endTime - startTime));
  altitude = static_cast<float>(startAltitude + f * (endAltitude - startAltitude));
}

// Does not reset the abeam entry itself: without a crossing the previous position stays, so a
// caller must clear it first.
void ComputeAbeamPoint(const FmcStateRecord& state, const RouteRecord& route, FixInfoRecord& record) {
  const double fixLat = record.fix.lat, fixLon = record.fix.lon;
  WalkSegments(state, route, [&](const Segment& seg) {
    float unused = 0.0f, courseRad = 0.0f, toFixRad = 0.0f;
    DistanceAndCourse(seg.lat1, seg.lon1, seg.lat2, seg.lon2, unused, courseRad);
    DistanceAndCourse(seg.lat1, seg.lon1, fixLat, fixLon, unused, toFixRad);
    const double c = geo::kRouteEditAngles.ToDegrees(courseRad);
    // Tells on which side of the course the fix lies, so the perpendicular points from the fix
    // towards the route. Course 90 with the fix at bearing 45 gives 45, fix on the left, line
    // drawn to 180; with the fix at 135 it gives 315, line drawn to 0.
    const double side = geo::Wrap0To360OrZero(c - geo::kRouteEditAngles.ToDegrees(toFixRad));
    const double perpendicular = geo::Wrap0To360OrZero(side < 180.0 ? c + 90.0 : c - 90.0);
    double endLat = 0.0, endLon = 0.0, lat = 0.0, lon = 0.0;
    ProjectRhumbLine(fixLat, fixLon, kAbeamReachNm, perpendicular, endLat, endLon);
    if (!CrossLine(seg, fixLat, fixLon, endLat, endLon, lat, lon)) return false;
    Settle(record.abeam, seg, lat, lon);
    return true;
  });
}

void ComputeFixInfo(const FmcStateRecord& state, const RouteRecord* flown, FixInfoRecord& record) {
  // Runs before the null test, so losing the route also clears the old crossings.
  for (FixInfoEntry& e : record.entries) Reset(e);
  Reset(record.abeam);
  const RouteRecord* route = flown;
  if (route == nullptr) return;
  if (record.abeam.kind == 1) ComputeAbeamPoint(state, *route, record);
  // Lines that are neither radial nor distance count as settled; otherwise an empty line would
  // keep the walk going to the end of the route.
  const auto settled = [](const FixInfoEntry& e) {
    return (e.kind != FIX_ENTRY_RADIAL && e.kind != FIX_ENTRY_DISTANCE) || HasCrossing(e);
  };
  if (route->legCount <= 1 || std::all_of(std::begin(record.entries), std::end(record.entries), [](const FixInfoEntry& e) {
        return e.kind == FIX_ENTRY_NONE;
      }))
    return;
  // One walk serves all entries. A settled entry is not tested again, which keeps its first
  // crossing, and the walk stops once none is open.
  WalkSegments(state, *route, [&](const Segment& seg) {
    for (FixInfoEntry& e : record.entries) {
      double lat = 0.0, lon = 0.0;
      if (!settled(e) && Crosses(record, e, seg, lat, lon)) Settle(e, seg, lat, lon);
    }
    return std::all_of(std::begin(record.entries), std::end(record.entries), settled);
  });
}
