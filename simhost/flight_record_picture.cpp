/*
 * Builds the input of the flight picture from a FlightRecording without changing it. Route fixes,
 * track, descent path and the T/C and T/D marks all share one horizontal axis, the distance flown
 * since the recording started. Flown things take that distance from their own sample, while
 * predicted points, which have only a position, are projected on the track with AlongNearest.
 */
#include "simhost/flight_record_picture.h"

#include <optional>

#include "simhost/flight_analysis.h"

namespace sim {
namespace {

void AddMark(const FlightRecording& r, FlightPictureInput& in, const char* label, std::optional<size_t> frame,
             bool predicted, bool td) {
  // A top that was not found adds no mark, so callers pass the optional frames unchecked.
  if (!frame) return;
  const FlightSample& s = r.samples[*frame];
  FlightPictureMark mark;
  mark.label = label;
  mark.predicted = predicted;
  if (predicted) {
    mark.lat = td ? s.tdLat : s.tocLat;
    mark.lon = td ? s.tdLon : s.tocLon;
    mark.alongNm = AlongNearest(r, mark.lat, mark.lon);
    mark.altitudeFt = s.cruiseAltitude;  // both tops lie at the cruise altitude
  } else {
    mark.lat = s.lat;
    mark.lon = s.lon;
    mark.alongNm = s.alongNm;
    mark.altitudeFt = s.altitudeFt;
  }
  in.marks.push_back(mark);
}

}  // namespace

FlightPictureInput PictureOfFlight(const FlightRecording& r) {
  FlightPictureInput in;
  in.title = r.origin + "-" + r.destination + "  " + r.route;

  const std::vector<LegApproach> approaches = LegApproaches(r);
  for (size_t k = 0; k < r.legs.size(); ++k) {
    const RecordedLeg& leg = r.legs[k];
    FlightPictureFix fix;
    fix.name = leg.name;
    fix.lat = leg.lat;
    fix.lon = leg.lon;
    const LegApproach& a = approaches[k];
    // A fix neither passed nor approached within the limit keeps the default alongNm: one missed
    // by 1.5 nm is placed, one missed by 3 nm is not.
    if (a.frame && (a.passed || a.distanceNm <= kPictureApproachNm)) fix.alongNm = r.samples[*a.frame].alongNm;
    // The kinds move up by one: AT, 0 in the record, becomes 1 and a window, 3, becomes 4.
    fix.altitudeKind = leg.hasAltitude ? leg.altitudeKind + 1 : kPictureNoAltitude;
    fix.altitude = leg.altitude;
    fix.altitudeAbove = leg.altitudeAbove;
    fix.speedConstraint = leg.hasSpeed ? static_cast<float>(leg.speed) : 0.0f;
    in.route.push_back(fix);
  }

  // One sample a second, as the flight log.
  uint64_t next = r.samples.empty() ? 0 : r.samples.front().timeMs;
  for (const FlightSample& s : r.samples) {
    // With frames every 55 ms from 0, the samples kept are 0, 1045 and 2035 ms: the first at or
    // after each full second.
    if (s.timeMs < next) continue;
    in.track.push_back({s.lat, s.lon, s.alongNm, s.altitudeFt, s.vnavPhase < 0 ? 0 : s.vnavPhase});
    while (next <= s.timeMs) next += 1000;
  }

  const FlightMarks m = FindMarks(r);
  if (m.tdPublished && !r.descentPath.empty()) {
    const FlightSample& p = r.samples[*m.tdPublished];
    const double tdAlong = AlongNearest(r, p.tdLat, p.tdLon);
    // Path points count from the T/D: with the T/D at 80 nm along, a point 12 nm down the path
    // lies at 92.
    for (const DescentPathPoint& point : r.descentPath) in.predictedPath.push_back({tdAlong + point.alongNm, point.altitudeFt});
  }
  AddMark(r, in, "T/C", m.tcPublished, true, false);
  AddMark(r, in, "T/C flown", m.tcFlown, false, false);
  AddMark(r, in, "T/D", m.tdPublished, true, true);
  AddMark(r, in, "T/D flown", m.tdFlown, false, true);
  return in;
}

}  // namespace sim
