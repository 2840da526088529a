/*
 * Works in true courses on the four points of a HoldPathRecord, projecting each one from a point
 * already set, so the fix P0 has to be in place first. BuildHoldPattern fills the points and the
 * leg and turn lengths; the two exit layouts then move the end of the outbound leg and the start
 * of the inbound one and rewrite both lengths. DistanceToHoldFix adds those stored lengths to a
 * measured distance, so a change to the points must keep the lengths in step. ChooseHoldEntry
 * stands apart and works on courses alone.
 */
#include "fmcore/guidance/hold_pattern.h"

#include <algorithm>
#include <cmath>

#include "common/geo/angle_units.h"
#include "common/geo/angle_wrap.h"
#include "fmcore/guidance/leg_path_geometry.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/route/leg_editing/wind_components.h"

namespace {

double Distance(const HoldPathRecord& p, int i, double lat, double lon) {
  return GreatCircleDistance(p.pointLat[i], p.pointLon[i], lat, lon);
}

// The course is wrapped here, so callers may pass sums such as inbound - 90 that fall outside 0 to
// 360.
void Project(HoldPathRecord& p, int from, double nm, double course, int to) {
  ProjectRhumbLine(p.pointLat[from], p.pointLon[from], nm, geo::Wrap0To360(course), p.pointLat[to], p.pointLon[to]);
}

}  // namespace

void BuildHoldPattern(const RouteLeg& hold, HoldPathRecord& path, double radiusNm, double speedKt, double windSpeedKt,
                      double windDirection, double variation) {
  int head = 0, cross = 0;
  // The wind is resolved on the magnetic inbound course because its direction is magnetic too;
  // variation is added only afterwards, for the projections.
  WindComponents(head, cross, static_cast<float>(hold.holdInboundCourse), static_cast<float>(windSpeedKt),
                 static_cast<float>(windDirection));
  const double drift = std::abs(cross) / 60.0;
  // A leg distance of 0 means the hold is timed, in minutes: 200 kt with a 10 kt headwind for 1
  // minute gives 3.5 nm.
  const double length =
      hold.holdLegDistance != 0.0f ? hold.holdLegDistance : (head + speedKt) * hold.holdLegTime / 60.0;
  const double inbound = geo::Wrap0To360(hold.holdInboundCourse + variation);
  const double outbound = geo::Wrap0To360(inbound + 180.0);
  const bool left = HoldTurnsLeft(hold);
  const double w = drift + radiusNm;
  const double diameter = kHoldDiameterPerRadius * w;
  path.pointLat[kHoldP0] = hold.lat;
  path.pointLon[kHoldP0] = hold.lon;
  // For right turns on inbound 090 this puts P1 south of the fix, P2 west of P1, and P3 north of
  // P2, back on the inbound line.
  Project(path, kHoldP0, diameter, left ? inbound - 90.0 : inbound + 90.0, kHoldP1);
  Project(path, kHoldP1, length, outbound, kHoldP2);
  Project(path, kHoldP2, diameter, left ? outbound - 90.0 : outbound + 90.0, kHoldP3);
  path.legLength = static_cast<float>(length);
  path.turnLength = static_cast<float>(w * 3.37721210260925);
}

void LayOutHoldExit(HoldPathRecord& path, double lat, double lon) {
  const double flown = Distance(path, kHoldP1, lat, lon);
  float inboundLength = 0.0f, inboundRad = 0.0f;
  DistanceAndCourse(path.pointLat[kHoldP3], path.pointLon[kHoldP3], path.pointLat[kHoldP0], path.pointLon[kHoldP0],
                    inboundLength, inboundRad);
  // P3 moves with the cut, so the inbound length shrinks to about the distance flown; a later call
  // from farther out returns here and leaves the first cut in place.
  if (flown >= inboundLength) return;
  float diameter = 0.0f, acrossRad = 0.0f;
  DistanceAndCourse(path.pointLat[kHoldP0], path.pointLon[kHoldP0], path.pointLat[kHoldP1], path.pointLon[kHoldP1],
                    diameter, acrossRad);
  const double inbound = geo::kNavDegreeAngles.ToDegrees(inboundRad);
  // The turn side is read back from the points: P1 lies about 90 degrees clockwise of the inbound
  // course for right turns and about 270 for left.
  const double side = geo::Wrap0To360(geo::kNavDegreeAngles.ToDegrees(acrossRad) - inbound);
  const double outbound = geo::Wrap0To360(inbound + 180.0);
  Project(path, kHoldP1, flown, outbound, kHoldP2);
  Project(path, kHoldP2, diameter, side >= 0.0 && side <= 180.0 ? outbound + 90.0 : outbound - 90.0, kHoldP3);
  path.legLength = static_cast<float>(flown);
  path.turnLength = static_cast<float>(diameter * geo::kPiTo11Places / 2.0);
}

LinePlace PlaceFromLine(double pointLat, double pointLon, double courseTrue, double lat, double lon) {
  float fromPoint = 0.0f, courseRad = 0.0f;
  DistanceAndCourse(pointLat, pointLon, lat, lon, fromPoint, courseRad);
  // With course 090 and the aircraft 5 nm from the point on bearing 300, the angle is 210 degrees:
  // 4.33 nm to go and 2.5 nm to the left.
  const double off = geo::kNavDegreeAngles.ToRadians(geo::kNavDegreeAngles.ToDegrees(courseRad) - courseTrue);
  LinePlace place;
  place.toAbeamNm = -fromPoint * std::cos(off);
  place.besideNm = fromPoint * std::sin(off);
  return place;
}

void LayOutHoldTurnBack(HoldPathRecord& path, double inboundTrue, double lat, double lon) {
  const LinePlace place = PlaceFromLine(path.pointLat[kHoldP0], path.pointLon[kHoldP0], inboundTrue, lat, lon);
  path.pointLat[kHoldP2] = lat;
  path.pointLon[kHoldP2] = lon;
  // Past the fix nothing is left to fly inbound, so P3 falls on the fix and the leg length is 0.
  const double before = std::max(place.toAbeamNm, 0.0);
  Project(path, kHoldP0, before, inboundTrue + 180.0, kHoldP3);
  path.legLength = static_cast<float>(before);
  path.turnLength = static_cast<float>(std::fabs(place.besideNm) * geo::kPiTo11Places / 2.0);
}

void DistanceToHoldFix(HoldPathRecord& path, double lat, double lon) {
  double d = 0.0;
  if (path.state == HOLD_STATE_ENTRY) {
    d = Distance(path, kHoldP3, lat, lon);
  } else {
    switch (path.phase) {
      case 1: d = Distance(path, kHoldP0, lat, lon); break;
      // With 4 nm legs and a 6 nm turn, 1 nm short of P1 leaves 1 + 8 + 6 = 15 nm.
      case 2: d = Distance(path, kHoldP1, lat, lon) + 2.0 * path.legLength + path.turnLength; break;
      case 3: d = Distance(path, kHoldP2, lat, lon) + path.turnLength + path.legLength; break;
      case 4: d = Distance(path, kHoldP3, lat, lon) + path.legLength; break;
      default: d = path.distanceToFix; break;
    }
  }
  path.distanceToFix = d;
}

HoldEntry ChooseHoldEntry(double outboundCourse, double track, bool leftTurns) {
  const double o = outboundCourse;
  // For right turns on track 000 the bounds are 070 and 250: outbound 030 gives teardrop, 180
  // direct and 300 parallel. The outbound course is compared unwrapped, so it must be in the same
  // 0 to 360 range.
  const double firstBound = geo::Wrap0To360(track + (leftTurns ? 110.0 : 70.0));
  const double secondBound = geo::Wrap0To360(track + (leftTurns ? 290.0 : 250.0));
  const HoldEntry first = leftTurns ? HOLD_ENTRY_PARALLEL : HOLD_ENTRY_TEARDROP;
  const HoldEntry third = leftTurns ? HOLD_ENTRY_TEARDROP : HOLD_ENTRY_PARALLEL;
  if (o == firstBound || o == secondBound) return third;  // the direct sector's exact bounds
  if (InArc(geo::Wrap0To360(track), firstBound, o) != 0) return first;
  if (InArc(firstBound, secondBound, o) != 0) return HOLD_ENTRY_DIRECT;
  return third;
}
