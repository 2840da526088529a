#include "simhost/flight_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "common/fmc/route_enums.h"
#include "common/geo/angle_units.h"
#include "simhost/fly_by_lead.h"

namespace sim {
namespace {
// Gone this much farther from a point than at its nearest, the aircraft has passed it.
constexpr double kPassOverNm = 1.0;

constexpr double kEarthRadiusNm = 3440.065;
constexpr double kDegToRad = geo::kFullPiAngles.RadiansPerDegree();
constexpr int kClimb = 1, kCruise = 2, kDescent = 3;

bool HasPoint(double lat, double lon) { return !(lat == 0.0 && lon == 0.0) && std::isfinite(lat) && std::isfinite(lon); }

}  // namespace

double GreatCircleNm(double lat1, double lon1, double lat2, double lon2) {
  const double p1 = lat1 * kDegToRad, p2 = lat2 * kDegToRad;
  const double dp = p2 - p1, dl = (lon2 - lon1) * kDegToRad;
  const double a = std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
  return 2.0 * kEarthRadiusNm * std::asin(std::sqrt(std::min(1.0, a)));
}

bool PublishesTdAhead(const FlightSample& s) {
  return (s.vnavPhase == kClimb || s.vnavPhase == kCruise) && HasPoint(s.tdLat, s.tdLon) &&
         std::isfinite(s.todDistance) && s.todDistance <= kPublishedAheadNm;
}

namespace {

bool InHold(const FlightRecording& r, const FlightSample& s) {
  return s.leg1 >= 0 && static_cast<size_t>(s.leg1) < r.leg1Marks.size() && r.leg1Marks[static_cast<size_t>(s.leg1)].hold;
}

// Predictions made again since frame `a`: the T/D they publish, or its
// distance ahead, has changed (the distance shrinks with every run flown).
bool Repredicted(const FlightSample& a, const FlightSample& b) {
  auto same = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
  return !same(a.tdLat, b.tdLat) || !same(a.tdLon, b.tdLon) || !same(a.todDistance, b.todDistance);
}

}  // namespace

bool TdPublishedTracker::Take(const FlightRecording& r, size_t i) {
  if (descent_) return false;
  const FlightSample& s = r.samples[i];
  if (s.vnavPhase == kDescent) {
    descent_ = true;
    // Down before the predictions were made again: the T/D shown as the hold was left.
    if (holdLeft_ && PublishesTdAhead(r.samples[*holdLeft_])) {
      published_ = holdLeft_;
      holdLeft_.reset();
      return true;
    }
    return false;
  }
  // On the ground the crew is still building the plan: each entry (a
  // constraint, the winds) changes the T/D. The crew takes off with the one
  // published when the plan is complete: until lift-off the latest stands, or
  // none when the plan complete puts it more than 20 nm out. Once airborne the
  // first one published stands, so a T/D the FMC moves in flight still fails.
  if (s.onGround) {
    if (!PublishesTdAhead(s)) {
      published_.reset();
      return false;
    }
    if (published_ && !Repredicted(r.samples[*published_], s)) return false;
    published_ = i;
    return true;
  }
  if (i > 0 && InHold(r, r.samples[i - 1]) && !InHold(r, s)) {
    holdLeft_ = i;
    published_.reset();
  }
  if (holdLeft_ && Repredicted(r.samples[*holdLeft_], s)) holdLeft_.reset();
  if (holdLeft_ || published_ || !PublishesTdAhead(s)) return false;
  published_ = i;
  return true;
}

FlightMarks FindMarks(const FlightRecording& r) {
  FlightMarks m;
  std::optional<size_t> firstToc;
  bool climbed = false;
  TdPublishedTracker td;
  for (size_t i = 0; i < r.samples.size(); ++i) {
    const FlightSample& s = r.samples[i];
    td.Take(r, i);
    if (s.vnavPhase == kClimb) {
      climbed = true;
      if (HasPoint(s.tocLat, s.tocLon)) {
        if (!firstToc) firstToc = i;
        if (!m.tcPublished && std::isfinite(s.tocDistance) && s.tocDistance <= kPublishedAheadNm) m.tcPublished = i;
      }
    }
    if (!m.tcFlown && climbed && s.vnavPhase == kCruise) m.tcFlown = i;
    if (!m.descentBegins && s.vnavPhase == kDescent) m.descentBegins = i;
    if (m.descentBegins && !m.tdFlown && s.verticalSpeedFpm < kTdFlownVerticalSpeedFpm) m.tdFlown = i;
  }
  if (!m.tcPublished) m.tcPublished = firstToc;
  m.tdPublished = td.Published();
  return m;
}

std::vector<ModeChange> ModeChanges(const FlightRecording& r) {
  std::vector<ModeChange> changes;
  for (size_t i = 1; i < r.samples.size(); ++i) {
    const FlightSample& a = r.samples[i - 1];
    const FlightSample& b = r.samples[i];
    if (a.vnavPhase != b.vnavPhase) changes.push_back({i, "VNAV phase", a.vnavPhase, b.vnavPhase});
    if (a.pitchMode != b.pitchMode) changes.push_back({i, "pitch mode", a.pitchMode, b.pitchMode});
    if (a.rollMode != b.rollMode) changes.push_back({i, "roll mode", a.rollMode, b.rollMode});
  }
  return changes;
}

std::vector<int> DistinctPhases(const FlightRecording& r) {
  std::vector<int> phases;
  for (const FlightSample& s : r.samples)
    if (phases.empty() || phases.back() != s.vnavPhase) phases.push_back(s.vnavPhase);
  return phases;
}

std::vector<Leg1Run> Leg1Runs(const FlightRecording& r) {
  std::vector<Leg1Run> runs;
  for (size_t i = 0; i < r.samples.size(); ++i) {
    const int16_t leg1 = r.samples[i].leg1;
    if (!runs.empty() && runs.back().mark == leg1) continue;
    if (!runs.empty()) runs.back().endFrame = i;
    runs.push_back({leg1, i, r.samples.size()});
  }
  return runs;
}

namespace {

// Local plane around a point, in nm east and north: enough for the few miles a
// fix is read over.
struct LocalNm {
  double x = 0.0, y = 0.0;
};
LocalNm ToLocal(double lat, double lon, double lat0, double lon0) {
  return {(lon - lon0) * 60.0 * std::cos(lat0 * kDegToRad), (lat - lat0) * 60.0};
}
bool Positioned(const RecordedLeg& leg) { return !leg.discontinuity && !leg.conditional; }

// The direction the route passes leg k's fix: the mean of the course in (from
// the fix before) and the course out (to the fix after), whichever of the two
// the route has; none when it has neither.
std::optional<LocalNm> RouteDirectionAt(const FlightRecording& r, size_t k) {
  const RecordedLeg& fix = r.legs[k];
  auto unit = [](LocalNm v) -> std::optional<LocalNm> {
    const double n = std::hypot(v.x, v.y);
    if (n < 1e-6) return std::nullopt;
    return LocalNm{v.x / n, v.y / n};
  };
  std::optional<LocalNm> in, out;
  if (k > 0 && Positioned(r.legs[k - 1])) {
    const LocalNm p = ToLocal(r.legs[k - 1].lat, r.legs[k - 1].lon, fix.lat, fix.lon);
    in = unit({-p.x, -p.y});
  }
  if (k + 1 < r.legs.size() && Positioned(r.legs[k + 1])) out = unit(ToLocal(r.legs[k + 1].lat, r.legs[k + 1].lon, fix.lat, fix.lon));
  if (in && out) {
    // A turn back on itself has no bisector to speak of: the course in stands.
    if (std::optional<LocalNm> mean = unit({in->x + out->x, in->y + out->y})) return mean;
    return in;
  }
  return in ? in : out;
}

// The first frame in [from, to) at or past the line through leg k's fix square
// to the route's direction there.
std::optional<size_t> AbeamFrame(const FlightRecording& r, size_t k, size_t from, size_t to) {
  const std::optional<LocalNm> ahead = RouteDirectionAt(r, k);
  if (!ahead) return std::nullopt;
  const RecordedLeg& fix = r.legs[k];
  for (size_t i = from; i < to; ++i) {
    const LocalNm p = ToLocal(r.samples[i].lat, r.samples[i].lon, fix.lat, fix.lon);
    if (p.x * ahead->x + p.y * ahead->y >= 0.0) return i == from ? std::nullopt : std::optional<size_t>(i);
  }
  return std::nullopt;
}

}  // namespace

const char* ReadingName(const LegApproach& a) { return a.abeam ? "abeam on the offset" : "the closest approach"; }

std::vector<LegApproach> LegApproaches(const FlightRecording& r) {
  std::vector<LegApproach> out(r.legs.size());
  // Each leg 1 in the order flown, matched to the captured legs in route order.
  // Those left behind before the legs were captured are not in the list.
  const std::vector<Leg1Run> runs = Leg1Runs(r);
  auto isHold = [&](const Leg1Run& run) {
    return run.mark >= 0 && static_cast<size_t>(run.mark) < r.leg1Marks.size() &&
           r.leg1Marks[static_cast<size_t>(run.mark)].hold;
  };
  // Read from when it became leg 1 until the leg after it was sequenced, so
  // that the turn at a fly-by fix is in.
  auto read = [&](size_t k, size_t h) {
    const Leg1Run& run = runs[h];
    const size_t to = h + 1 < runs.size() ? runs[h + 1].endFrame : run.endFrame;
    out[k].passed = h + 1 < runs.size();
    // Left by a direct-to; a recording without leg 2 cannot tell.
    const size_t next = h + 1 < runs.size() ? runs[h + 1].startFrame : 0;
    out[k].left = next > 0 && r.samples[next - 1].leg2 >= 0 && LeftByDirectTo(r, next);
    auto distance = [&](size_t i) {
      return GreatCircleNm(r.samples[i].lat, r.samples[i].lon, r.legs[k].lat, r.legs[k].lon);
    };
    for (size_t i = run.startFrame; i < to; ++i) {
      const double d = distance(i);
      if (d < out[k].distanceNm) {
        out[k].distanceNm = d;
        out[k].frame = i;
      }
    }
    // A direct-to just after the fix was sequenced, before the aircraft passed
    // it, ends the next leg's run with the fix still ahead (a fix with little
    // turn is sequenced up to a nm early): the reading goes on while the
    // aircraft still closes on the fix.
    const bool nextLeftEarly = h + 2 < runs.size() && LeftByDirectTo(r, runs[h + 2].startFrame);
    size_t end = to;
    for (size_t i = to; nextLeftEarly && i > 0 && i < r.samples.size() && distance(i) < distance(i - 1); ++i) {
      end = i + 1;
      if (distance(i) < out[k].distanceNm) {
        out[k].distanceNm = distance(i);
        out[k].frame = i;
      }
    }
    // On an offset the fix is passed abeam, where the guidance holds its
    // constraints to; the nearest frame of a slant join can be miles short.
    bool offset = false;
    for (size_t i = run.startFrame; i < end && !offset; ++i) offset = r.samples[i].routeOffsetNm != 0;
    if (!offset) return;
    if (const std::optional<size_t> abeam = AbeamFrame(r, k, run.startFrame, end)) {
      out[k].frame = abeam;
      out[k].distanceNm = distance(*abeam);
      out[k].abeam = true;
    }
  };
  size_t next = 0;
  std::optional<size_t> lastLeg, lastRun;
  for (size_t h = 0; h < runs.size(); ++h) {
    const Leg1Run& run = runs[h];
    if (run.mark < 0 || static_cast<size_t>(run.mark) >= r.leg1Marks.size()) continue;
    if (r.legsCapturedAtSample > 0 && run.endFrame < r.legsCapturedAtSample) continue;
    const Leg1Mark& mark = r.leg1Marks[static_cast<size_t>(run.mark)];
    // The same leg 1 again after only holds: a hold at the present position
    // was flown before it, and its reading goes on.
    if (lastLeg && !mark.hold && SameLeg(mark, MarkOf(r.legs[*lastLeg]))) {
      bool holdsBetween = h > *lastRun + 1;
      for (size_t g = *lastRun + 1; g < h; ++g) holdsBetween = holdsBetween && isHold(runs[g]);
      if (holdsBetween) {
        read(*lastLeg, h);
        lastRun = h;
        continue;
      }
    }
    for (size_t k = next; k < r.legs.size(); ++k) {
      if (r.legs[k].discontinuity || !SameLeg(mark, MarkOf(r.legs[k]))) continue;
      out[k].distanceNm = std::numeric_limits<double>::infinity();
      read(k, h);
      next = k + 1;
      lastLeg = k;
      lastRun = h;
      break;
    }
  }
  return out;
}

std::optional<size_t> LastPassedLeg(const std::vector<LegApproach>& approaches) {
  for (size_t k = approaches.size(); k-- > 0;)
    if (approaches[k].passed) return k;
  return std::nullopt;
}

std::optional<size_t> FindLeg(const FlightRecording& r, const std::string& name) {
  for (size_t k = 0; k < r.legs.size(); ++k)
    if (!r.legs[k].discontinuity && r.legs[k].name == name) return k;
  return std::nullopt;
}

double AlongNearest(const FlightRecording& r, double lat, double lon, size_t fromFrame) {
  double best = std::numeric_limits<double>::infinity(), along = 0.0;
  for (size_t i = fromFrame; i < r.samples.size(); ++i) {
    const FlightSample& s = r.samples[i];
    const double d = GreatCircleNm(s.lat, s.lon, lat, lon);
    if (d < best) {
      best = d;
      along = s.alongNm;
    }
  }
  return along;
}

double AlongNearestPassTo(const FlightRecording& r, double lat, double lon, size_t fromFrame, double nearAlongNm) {
  // A pass by the point: within the sequencing reach, over once the aircraft
  // is a mile farther than at its nearest; the next begins only after it has
  // left the reach. Of the passes, the one whose nearest frame lies closest
  // along the track to nearAlongNm.
  std::optional<double> chosen;
  double passBest = std::numeric_limits<double>::infinity(), passAlong = 0.0;
  bool away = false;  // a pass is over and the aircraft has not yet left the reach
  const auto close = [&] {
    if (passBest <= kSequencingReachNm &&
        (!chosen || std::fabs(passAlong - nearAlongNm) < std::fabs(*chosen - nearAlongNm)))
      chosen = passAlong;
    passBest = std::numeric_limits<double>::infinity();
  };
  for (size_t i = fromFrame; i < r.samples.size(); ++i) {
    const FlightSample& s = r.samples[i];
    const double d = GreatCircleNm(s.lat, s.lon, lat, lon);
    if (away) {
      away = d <= kSequencingReachNm;
      continue;
    }
    if (d < passBest) {
      passBest = d;
      passAlong = s.alongNm;
    } else if (passBest <= kSequencingReachNm && d > passBest + kPassOverNm) {
      close();
      away = true;
    }
  }
  close();
  return chosen ? *chosen : AlongNearest(r, lat, lon, fromFrame);
}

bool LeftByDirectTo(const FlightRecording& r, size_t i) {
  if (i == 0 || i >= r.samples.size()) return false;
  const FlightSample& s = r.samples[i];
  const FlightSample& p = r.samples[i - 1];
  if (s.leg1 < 0 || p.leg1 < 0 || s.leg1 == p.leg1) return false;
  // A new leg 1 that was not leg 2 came by a direct-to (or another change of
  // the route), not by sequencing.
  if (s.leg1 != p.leg2) return true;
  if (static_cast<size_t>(p.leg1) >= r.leg1Marks.size()) return false;
  const Leg1Mark& left = r.leg1Marks[static_cast<size_t>(p.leg1)];
  if (left.conditional || left.hold || !HasPoint(left.lat, left.lon) || !(p.groundSpeedKt > 0.0f)) return false;
  double anticipation = static_cast<double>(p.groundSpeedKt) / 200.0 * kSequencingReachNm;
  // A fly-by turn begins no farther out than its own tangent at the highest
  // ground speed it can reach: a fix with little turn is sequenced close to
  // it, and a leg 1 left miles before such a fix was left by a direct-to.
  if (static_cast<size_t>(s.leg1) < r.leg1Marks.size()) {
    const Leg1Mark& next = r.leg1Marks[static_cast<size_t>(s.leg1)];
    if (!next.conditional && !next.hold && HasPoint(next.lat, next.lon) && p.trueAirspeedKt > 0.0f) {
      const double change = CourseChangeAtFixDeg(p.trackDeg, left.lat, left.lon, next.lat, next.lon);
      anticipation = std::min(anticipation, FlyByTurnLeadNm(change, p.trueAirspeedKt, p.windKt));
    }
  }
  const double reach = anticipation + std::abs(p.routeOffsetNm) + kSequencingMarginNm;
  return GreatCircleNm(p.lat, p.lon, left.lat, left.lon) > reach;
}

const char* PathEventName(PathEventKind kind) {
  switch (kind) {
    case PathEventKind::kDescentNow:
      return "DES NOW";
    case PathEventKind::kDirectTo:
      return "direct-to";
    case PathEventKind::kOffset:
      return "offset";
    case PathEventKind::kBelowLevel:
      return "T/D below the cruise level";
    case PathEventKind::kRouteChanged:
      return "route changed";
  }
  return "";
}

std::vector<PathEvent> PathEvents(const FlightRecording& r) {
  std::vector<PathEvent> events;
  int32_t level = 0;  // the cruise altitude, and whether it was reached since it was set
  bool levelReached = false;
  for (size_t i = 0; i < r.samples.size(); ++i) {
    const FlightSample& s = r.samples[i];
    if (i == 0 || s.onGround) continue;  // the route built on the ground changes no path flown
    const FlightSample& p = r.samples[i - 1];
    // DES NOW: seen asked, or the descent begun with the T/D still well ahead
    // (the request lives one guidance tick and a frame may not see it).
    const bool asked = s.descentNowAsked && !p.descentNowAsked;
    const bool early = s.vnavPhase == kDescent && (p.vnavPhase == kClimb || p.vnavPhase == kCruise) &&
                       std::isfinite(p.todDistance) && p.todDistance > kEarlyDescentNm;
    if (asked || early) events.push_back({i, PathEventKind::kDescentNow});
    // The descent begun at the T/D with the cruise level (a new one) never
    // reached: the path comes down from the level, so it starts below it.
    if (p.cruiseAltitude != level) {
      level = p.cruiseAltitude;
      levelReached = false;
    }
    if (std::fabs(p.altitudeFt - static_cast<float>(level)) <= kLevelReachedFt) levelReached = true;
    // A climb slower than predicted meets the T/D it publishes short of its
    // level the same way.
    const bool fromClimbAtTd = p.vnavPhase == kClimb && std::isfinite(p.todDistance);
    const bool short_ = s.vnavPhase == kDescent && (p.vnavPhase == kCruise || fromClimbAtTd) && !early &&
                        !levelReached && p.altitudeFt < static_cast<float>(level);
    if (short_) events.push_back({i, PathEventKind::kBelowLevel});
    if (LeftByDirectTo(r, i)) events.push_back({i, PathEventKind::kDirectTo});
    if (s.routeOffsetNm != p.routeOffsetNm) events.push_back({i, PathEventKind::kOffset});
  }
  // The crew's changes of the route (a new arrival), marked where they were made.
  for (const size_t frame : r.routeChangeFrames)
    if (frame < r.samples.size()) events.push_back({frame, PathEventKind::kRouteChanged});
  std::stable_sort(events.begin(), events.end(), [](const PathEvent& a, const PathEvent& b) { return a.frame < b.frame; });
  return events;
}

std::optional<size_t> ClimbEndedAtTd(const FlightRecording& r) {
  for (const PathEvent& e : PathEvents(r))
    if (e.kind == PathEventKind::kBelowLevel && e.frame > 0 && r.samples[e.frame - 1].vnavPhase == kClimb) return e.frame;
  return std::nullopt;
}

double HeightAboveThreeDegreePathFt(const FlightRecording& r, size_t i) {
  const FlightSample& s = r.samples[i];
  if (s.leg1 < 0 || static_cast<size_t>(s.leg1) >= r.leg1Marks.size()) return 0.0;
  const Leg1Mark& mark = r.leg1Marks[static_cast<size_t>(s.leg1)];
  size_t k = 0;
  while (k < r.legs.size() && !SameLeg(MarkOf(r.legs[k]), mark)) ++k;
  double lat = s.lat, lon = s.lon, alongNm = 0.0, above = 0.0;
  for (; k < r.legs.size() && !r.legs[k].discontinuity; ++k) {
    const RecordedLeg& leg = r.legs[k];
    alongNm += GreatCircleNm(lat, lon, leg.lat, leg.lon);
    lat = leg.lat;
    lon = leg.lon;
    const bool caps = leg.hasAltitude && leg.altitudeKind != static_cast<int>(ALT_ABOVE);
    if (!caps) continue;
    // The speed to lose on the way: to the fix's speed, and to 250 kt for a
    // fix below 10000 ft (14 CFR 91.117(a)).
    double speedKt = s.casKt;
    if (leg.hasSpeed && leg.speed >= 100.0) speedKt = std::min(speedKt, leg.speed);
    if (leg.altitude < kSpeedLimitBelowFt) speedKt = std::min(speedKt, kSpeedLimitKt);
    const double slowingNm = (s.casKt - speedKt) / kSlowingKtPerNm;
    above = std::max(above, s.altitudeFt - leg.altitude - kThreeDegreeFtPerNm * std::max(alongNm - slowingNm, 0.0));
  }
  return above;
}

std::vector<bool> PathExempt(const FlightRecording& r, double toleranceFt) {
  std::vector<bool> exempt(r.samples.size(), false);
  const std::vector<PathEvent> events = PathEvents(r);
  size_t e = 0;
  bool descentNow = false, deviationFresh = false, belowAfterChange = false;
  bool wasHold = false, judgingHoldExit = false, belowAfterHold = false;
  uint64_t holdExitMs = 0, withinSinceMs = 0;
  bool within = false;
  int32_t deviationAtDescentNow = 0;
  double lateralChangeAlong = -std::numeric_limits<double>::infinity();
  // A change that left the aircraft above a 3-degree path, and how far along
  // it may take to come down to the path.
  bool aboveAfterChange = false;
  double aboveUntilAlong = 0.0;
  // The MCP altitude holding the aircraft above the path in the descent, the
  // most it was above, and where the MCP let it go on.
  bool mcpHeld = false;
  double mcpAboveFt = 0.0;
  double mcpReleasedAlong = std::numeric_limits<double>::quiet_NaN();
  // A discontinuity flown into (leg 1), where the aircraft was held level,
  // the most it was above the path just after it, and where it was left.
  bool discontinuityHeld = false;
  double discontinuityAboveFt = 0.0;
  double discontinuityLeftAlong = std::numeric_limits<double>::quiet_NaN();
  for (size_t i = 0; i < r.samples.size(); ++i) {
    const FlightSample& s = r.samples[i];
    for (; e < events.size() && events[e].frame == i; ++e) {
      if (events[e].kind == PathEventKind::kDescentNow || events[e].kind == PathEventKind::kBelowLevel) {
        descentNow = true;
        deviationFresh = false;
        deviationAtDescentNow = s.verticalDeviation;
      } else {
        lateralChangeAlong = s.alongNm;
        if (events[e].kind == PathEventKind::kDirectTo || events[e].kind == PathEventKind::kRouteChanged) {
          const double above = HeightAboveThreeDegreePathFt(r, i);
          if (above > toleranceFt) {
            aboveAfterChange = true;
            aboveUntilAlong = s.alongNm + std::max(kPathExemptAfterLateralChangeNm, above / kPathClosingFtPerNm);
          }
        }
      }
    }
    const bool hold = s.leg1 >= 0 && static_cast<size_t>(s.leg1) < r.leg1Marks.size() &&
                      r.leg1Marks[static_cast<size_t>(s.leg1)].hold;
    // The path is captured when the deviation, once the guidance has given one
    // for the descent (the cruise left it at its last value), lies within the
    // tolerance and stays there for the settle time. In a hold the deviation
    // is read from the hold's level, not the path: a descent still below the
    // path when the hold is left goes on until it meets the path.
    // An aircraft climbing through the path crosses it: no capture.
    const bool climbing = s.verticalSpeedFpm > kCaptureClimbingAboveFpm;
    if (std::abs(s.verticalDeviation) > toleranceFt || climbing) within = false;
    else if (!within) {
      within = true;
      withinSinceMs = s.timeMs;
    }
    const bool captured = within && s.timeMs >= withinSinceMs + kPathDeviationSettleMs;
    if (descentNow && s.verticalDeviation != deviationAtDescentNow) deviationFresh = true;
    if (descentNow && !hold && deviationFresh && captured) descentNow = false;
    // A route change that leaves the aircraft below the path has put its T/D
    // ahead of it, as DES NOW does: it is off the path until it meets it.
    const bool afterChange = s.alongNm - lateralChangeAlong < kPathExemptAfterLateralChangeNm;
    if (afterChange && s.verticalDeviation < -toleranceFt) belowAfterChange = true;
    if (belowAfterChange && !afterChange && captured) belowAfterChange = false;
    if (aboveAfterChange && ((!afterChange && captured) || s.alongNm > aboveUntilAlong)) aboveAfterChange = false;
    // The hold is flown at its own level, not the path's: an aircraft left
    // below the path by it descends again only once it meets the path (VNAV
    // holds its level until then). Above the path it is checked at once.
    // The deviation from the path is judged once the guidance has published
    // one out of the hold.
    if (wasHold && !hold) {
      judgingHoldExit = true;
      holdExitMs = s.timeMs;
    }
    const bool below = s.verticalDeviation < -toleranceFt;
    if (judgingHoldExit && s.timeMs >= holdExitMs + kPathDeviationSettleMs) {
      judgingHoldExit = false;
      belowAfterHold = below;
    }
    if (belowAfterHold && captured) belowAfterHold = false;
    // Held up by the MCP altitude (the crew has not set the next one yet),
    // the aircraft is off the path by the crew's choice; let go, it has as
    // far to meet the path again as the height above it takes at the
    // closing gradient a crew expects, and no farther.
    const bool mcpHolds = s.vnavPhase == kDescent && std::isfinite(s.selectedAltitude) &&
                          s.selectedAltitude >= s.altitudeFt - kMcpHoldsWithinFt && s.verticalDeviation > toleranceFt;
    if (mcpHolds) {
      mcpHeld = true;
      mcpAboveFt = std::max(mcpAboveFt, static_cast<double>(s.verticalDeviation));
      mcpReleasedAlong = std::numeric_limits<double>::quiet_NaN();
    } else if (mcpHeld) {
      if (std::isnan(mcpReleasedAlong)) mcpReleasedAlong = s.alongNm;
      if (captured || s.alongNm - mcpReleasedAlong > mcpAboveFt / kPathClosingFtPerNm) {
        mcpHeld = false;
        mcpAboveFt = 0.0;
      }
    }
    // At a discontinuity flown into there is no path to fly: the aircraft is
    // held level. Out of it (the crew's direct-to) it has as far to meet the
    // path again as its height above it just after (within the lateral
    // change's own stretch) takes at kPathClosingFtPerNm, and no farther.
    const bool atDiscontinuity = s.leg1 >= 0 && static_cast<size_t>(s.leg1) < r.leg1Marks.size() &&
                                 r.leg1Marks[static_cast<size_t>(s.leg1)].name == kDiscontinuityName;
    if (atDiscontinuity) {
      discontinuityHeld = true;
      discontinuityAboveFt = 0.0;
      discontinuityLeftAlong = std::numeric_limits<double>::quiet_NaN();
    } else if (discontinuityHeld) {
      if (std::isnan(discontinuityLeftAlong)) discontinuityLeftAlong = s.alongNm;
      const double sinceNm = s.alongNm - discontinuityLeftAlong;
      if (sinceNm <= kPathExemptAfterLateralChangeNm)
        discontinuityAboveFt = std::max(discontinuityAboveFt, static_cast<double>(s.verticalDeviation));
      const double boundNm = std::max(kPathExemptAfterLateralChangeNm, discontinuityAboveFt / kPathClosingFtPerNm);
      if ((captured && sinceNm > kPathExemptAfterLateralChangeNm) || sinceNm > boundNm) discontinuityHeld = false;
    }
    wasHold = hold;
    exempt[i] = hold || descentNow || afterChange || belowAfterChange || belowAfterHold || (judgingHoldExit && below) ||
                mcpHeld || discontinuityHeld || (aboveAfterChange && s.verticalDeviation > 0);
  }
  return exempt;
}

std::string TimeText(uint64_t ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(ms) / 1000.0);
  return text;
}

std::string PositionText(double lat, double lon) {
  char text[48];
  std::snprintf(text, sizeof text, "%.5f %.5f", lat, lon);
  return text;
}

std::string ConstraintText(const RecordedLeg& leg) {
  char text[64] = "";
  if (leg.hasAltitude) {
    switch (leg.altitudeKind) {
      case 1:
        std::snprintf(text, sizeof text, "%dA", leg.altitude);
        break;
      case 2:
        std::snprintf(text, sizeof text, "%dB", leg.altitude);
        break;
      case 3:
        std::snprintf(text, sizeof text, "%dA%dB", leg.altitudeAbove, leg.altitude);
        break;
      default:
        std::snprintf(text, sizeof text, "%d", leg.altitude);
    }
  }
  std::string out = text;
  if (leg.hasSpeed) {
    char speed[32];
    if (leg.speed < 100.0) std::snprintf(speed, sizeof speed, "M.%03d", static_cast<int>(std::lround(leg.speed * 1000)));
    else std::snprintf(speed, sizeof speed, "%d KT", static_cast<int>(std::lround(leg.speed)));
    out += (out.empty() ? "" : " ") + std::string(speed);
  }
  return out;
}

}  // namespace sim
