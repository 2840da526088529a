#include "simhost/flight_analysis.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace sim {
namespace {

constexpr double kEarthRadiusNm = 3440.065;
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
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

FlightMarks FindMarks(const FlightRecording& r) {
  FlightMarks m;
  std::optional<size_t> firstToc;
  bool climbed = false;
  for (size_t i = 0; i < r.samples.size(); ++i) {
    const FlightSample& s = r.samples[i];
    if (s.vnavPhase == kClimb) {
      climbed = true;
      if (HasPoint(s.tocLat, s.tocLon)) {
        if (!firstToc) firstToc = i;
        if (!m.tcPublished && std::isfinite(s.tocDistance) && s.tocDistance <= kPublishedAheadNm) m.tcPublished = i;
      }
    }
    if (!m.tcFlown && climbed && s.vnavPhase == kCruise) m.tcFlown = i;
    if (!m.tdPublished && !m.descentBegins && PublishesTdAhead(s)) m.tdPublished = i;
    if (!m.descentBegins && s.vnavPhase == kDescent) m.descentBegins = i;
    if (m.descentBegins && !m.tdFlown && s.verticalSpeedFpm < kTdFlownVerticalSpeedFpm) m.tdFlown = i;
  }
  if (!m.tcPublished) m.tcPublished = firstToc;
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

std::vector<LegApproach> LegApproaches(const FlightRecording& r) {
  std::vector<LegApproach> out(r.legs.size());
  for (size_t k = 0; k < r.legs.size(); ++k) {
    const RecordedLeg& leg = r.legs[k];
    if (leg.discontinuity) continue;
    double best = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < r.samples.size(); ++i) {
      const double d = GreatCircleNm(r.samples[i].lat, r.samples[i].lon, leg.lat, leg.lon);
      if (d < best) {
        best = d;
        out[k].frame = i;
      }
    }
    out[k].distanceNm = best;
  }
  // Passed: each leg 1 left behind, matched to the captured legs in route order.
  std::vector<int16_t> history;
  for (const FlightSample& s : r.samples)
    if (history.empty() || history.back() != s.leg1) history.push_back(s.leg1);
  size_t next = 0;
  for (size_t h = 0; h + 1 < history.size(); ++h) {
    if (history[h] < 0 || static_cast<size_t>(history[h]) >= r.leg1Marks.size()) continue;
    const Leg1Mark& mark = r.leg1Marks[static_cast<size_t>(history[h])];
    for (size_t k = next; k < r.legs.size(); ++k) {
      const RecordedLeg& leg = r.legs[k];
      if (leg.name == mark.name && leg.lat == mark.lat && leg.lon == mark.lon) {
        out[k].passed = true;
        next = k + 1;
        break;
      }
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

double AlongNearest(const FlightRecording& r, double lat, double lon) {
  double best = std::numeric_limits<double>::infinity(), along = 0.0;
  for (const FlightSample& s : r.samples) {
    const double d = GreatCircleNm(s.lat, s.lon, lat, lon);
    if (d < best) {
      best = d;
      along = s.alongNm;
    }
  }
  return along;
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
