#include "simhost/flight_expectations.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "common/fmc/fmc_state_enums.h"
#include "simhost/flight_analysis.h"
#include "simhost/formatted_text.h"

namespace sim {
namespace {

std::string At(const FlightRecording& r, size_t frame) {
  const FlightSample& s = r.samples[frame];
  return Format("frame %zu at %s (%s, along %.2f nm)", frame, TimeText(s.timeMs).c_str(),
                PositionText(s.lat, s.lon).c_str(), s.alongNm);
}

std::string Phases(const std::vector<int>& phases) {
  std::string text;
  for (int p : phases) text += (text.empty() ? "" : " ") + std::to_string(p);
  return text.empty() ? "(none)" : text;
}


// The closest approach of a leg, or why there is none within approachNm.
std::optional<size_t> Reached(const FlightRecording& r, const std::vector<LegApproach>& approaches, size_t k,
                              double approachNm, std::string* why) {
  const LegApproach& a = approaches[k];
  if (!a.frame) {
    *why = r.legs[k].name + " was never approached (never leg 1 while recorded)";
    return std::nullopt;
  }
  if (a.distanceNm > approachNm) {
    *why = Format("%s was never approached within %.1f nm (closest %.2f nm at %s)", r.legs[k].name.c_str(),
                  approachNm, a.distanceNm, At(r, *a.frame).c_str());
    return std::nullopt;
  }
  return a.frame;
}

// Each leg up to the last one passed that holds a constraint of this kind, at
// its closest approach (within approachNm): the first leg that fails its check
// (the check's text), else how many were checked.
using LegCheck = std::function<std::optional<std::string>(const RecordedLeg&, const LegApproach&, size_t frame)>;
FlightVerdict CheckConstrainedLegs(const FlightRecording& r, bool RecordedLeg::*constrained, const char* kind,
                                   double approachNm, const LegCheck& check) {
  const std::vector<LegApproach> approaches = LegApproaches(r);
  const std::optional<size_t> last = LastPassedLeg(approaches);
  if (!last) return Fail("no leg of the captured route was passed");
  size_t checked = 0, skipped = 0;
  for (size_t k = 0; k <= *last; ++k) {
    const RecordedLeg& leg = r.legs[k];
    if (leg.discontinuity || !(leg.*constrained)) continue;
    // A leg never leg 1 was left out of the route flown (a direct-to past it);
    // one left for another by a direct-to was not flown to its fix.
    if (!approaches[k].frame || approaches[k].left) {
      ++skipped;
      continue;
    }
    std::string why;
    const std::optional<size_t> frame = Reached(r, approaches, k, approachNm, &why);
    if (!frame) return Fail(why);
    ++checked;
    if (std::optional<std::string> failure = check(leg, approaches[k], *frame)) return Fail(std::move(*failure));
  }
  if (skipped == 0) return Pass(Format("%zu %s constraints met", checked, kind));
  return Pass(Format("%zu %s constraints met (%zu on legs never leg 1 or left by a direct-to not checked)", checked, kind, skipped));
}

}  // namespace

FlightVerdict CheckPhases(const FlightRecording& r, const std::vector<int>& expected) {
  const std::vector<int> flown = DistinctPhases(r);
  if (flown == expected) return Pass("VNAV phases " + Phases(flown));
  // A climb that met the T/D short of the cruise level went into the descent
  // there: the cruise expected is not flown.
  if (const std::optional<size_t> met = ClimbEndedAtTd(r)) {
    std::vector<int> withoutCruise = expected;
    withoutCruise.erase(std::remove(withoutCruise.begin(), withoutCruise.end(), VNAV_CRUISE), withoutCruise.end());
    if (flown == withoutCruise)
      return Pass("VNAV phases " + Phases(flown) + ": the climb met the T/D short of the cruise level at " +
                  At(r, *met));
  }
  // Phase j of the list was entered by the (j-1)-th change.
  size_t j = 0;
  while (j < flown.size() && j < expected.size() && flown[j] == expected[j]) ++j;
  std::vector<ModeChange> changes;
  for (const ModeChange& c : ModeChanges(r))
    if (std::string(c.what) == "VNAV phase") changes.push_back(c);
  std::string where;
  if (j > 0 && j - 1 < changes.size())
    where = ", the first unexpected change " + std::to_string(changes[j - 1].from) + " to " +
            std::to_string(changes[j - 1].to) + " at " + At(r, changes[j - 1].frame);
  return Fail("VNAV phases flown " + Phases(flown) + ", expected " + Phases(expected) + where);
}

FlightVerdict CheckEngagedBelow(const FlightRecording& r, EngagedMode which, int mode, double belowFt) {
  const char* name = which == EngagedMode::kRoll ? "roll mode" : "pitch mode";
  for (size_t i = 0; i < r.samples.size(); ++i) {
    const FlightSample& s = r.samples[i];
    const int m = which == EngagedMode::kRoll ? s.rollMode : s.pitchMode;
    if (m != mode) continue;
    const bool ok = std::isfinite(s.radioAltitudeFt) && s.radioAltitudeFt < belowFt;
    return {ok, Format("%s %d engaged first at radio altitude %.1f ft (%s), expected below %.0f ft", name, mode,
                       s.radioAltitudeFt, At(r, i).c_str(), belowFt)};
  }
  return Fail(Format("%s %d never engaged", name, mode));
}

FlightVerdict CheckCruiseHold(const FlightRecording& r, double toleranceFt, uint64_t afterTcMs) {
  const FlightMarks m = FindMarks(r);
  if (!m.tcFlown) {
    // No cruise to hold: the climb went into the descent at the T/D.
    if (const std::optional<size_t> met = ClimbEndedAtTd(r))
      return Pass("no cruise: the climb met the T/D short of the cruise level at " + At(r, *met));
    return Fail("no T/C was flown (VNAV phase 1 to 2)");
  }
  if (!m.tdFlown) return Fail("no T/D was flown (descending after VNAV phase 3 began)");
  // A new cruise altitude executed in the cruise (a step climb or descent)
  // starts the rule again at that level: the aircraft is held to it from the
  // same time after it reaches it (within the FMC's own 20 ft of its top of
  // climb) as after the T/C. Until it is reached the aircraft goes toward it;
  // a level not reached before the T/D fails unless given up for the descent.
  uint64_t from = r.samples[*m.tcFlown].timeMs + afterTcMs;
  int32_t level = r.samples[*m.tcFlown].cruiseAltitude;
  std::optional<size_t> newLevelSet;  // the frame of a new level not yet reached
  // While a new level is not reached: the closest the aircraft came to it, and
  // whether the MCP was set below both (the crew's descent altitude).
  double closestFt = 0.0;
  bool mcpSetForDescent = false;
  size_t checked = 0, newLevels = 0;
  for (size_t i = *m.tcFlown; i < *m.tdFlown; ++i) {
    const FlightSample& s = r.samples[i];
    if (s.cruiseAltitude != level) {
      level = s.cruiseAltitude;
      newLevelSet = i;
      ++newLevels;
      closestFt = std::fabs(s.altitudeFt - level);
      mcpSetForDescent = false;
    }
    if (newLevelSet) {
      const double toLevel = std::fabs(s.altitudeFt - level);
      if (toLevel > kLevelReachedFt) {
        // On the way to a new level the aircraft never turns away from it.
        if (toLevel > closestFt + toleranceFt)
          return Fail(Format("altitude %.1f ft at %s went %.1f ft away from the new cruise altitude %d ft set at %s, "
                             "more than %.0f ft",
                             s.altitudeFt, At(r, i).c_str(), toLevel - closestFt, level,
                             At(r, *newLevelSet).c_str(), toleranceFt));
        closestFt = std::min(closestFt, toLevel);
        if (std::isfinite(s.selectedAltitude) &&
            s.selectedAltitude < std::min<double>(s.altitudeFt, level) - kLevelReachedFt)
          mcpSetForDescent = true;
        continue;
      }
      newLevelSet.reset();
      from = s.timeMs + afterTcMs;
    }
    if (s.timeMs < from) continue;
    ++checked;
    const double off = s.altitudeFt - s.cruiseAltitude;
    if (std::fabs(off) > toleranceFt)
      return Fail(Format("altitude %.1f ft is %.1f ft off the cruise altitude %d ft at %s, more than %.0f ft",
                         s.altitudeFt, off, s.cruiseAltitude, At(r, i).c_str(), toleranceFt));
  }
  // A level still ahead when the crew has set the MCP down for the descent
  // (it stops the climb there) is given up for the descent, which the FMC
  // begins at the T/D, from below its path.
  if (newLevelSet && mcpSetForDescent)
    return Pass(Format("cruise altitude held within %.0f ft in %zu frames; the new cruise altitude %d ft set at %s came "
                       "no closer than %.0f ft before the T/D at %s, the MCP set below it for the descent",
                       toleranceFt, checked, level, At(r, *newLevelSet).c_str(), closestFt,
                       At(r, *m.tdFlown).c_str()));
  if (newLevelSet)
    return Fail(Format("the cruise altitude %d ft set at %s was not reached within %.0f ft before the T/D at %s",
                       level, At(r, *newLevelSet).c_str(), kLevelReachedFt, At(r, *m.tdFlown).c_str()));
  if (newLevels == 0) return Pass(Format("cruise altitude held within %.0f ft in %zu frames", toleranceFt, checked));
  return Pass(Format("cruise altitude held within %.0f ft in %zu frames, at %zu new level(s) from a while after each "
                     "was reached",
                     toleranceFt, checked, newLevels));
}

FlightVerdict CheckTdWithin(const FlightRecording& r, double nm) {
  const FlightMarks m = FindMarks(r);
  if (!m.tdPublished) return Fail("no T/D was published 20 nm ahead");
  if (!m.tdFlown) return Fail("no T/D was flown (descending after VNAV phase 3 began)");
  // A direct-to or an offset made at the T/D, once VNAV's descent phase has
  // begun and before the aircraft has left the cruise level, changes the route
  // the T/D was worked out for: the new route's path may lie above the
  // aircraft, which holds its level until it meets it (as after DES NOW), so
  // the T/D published no longer says where the descent begins.
  for (const PathEvent& e : PathEvents(r)) {
    const bool lateral = e.kind == PathEventKind::kDirectTo || e.kind == PathEventKind::kOffset ||
                         e.kind == PathEventKind::kRouteChanged;
    if (lateral && m.descentBegins && e.frame >= *m.descentBegins && e.frame < *m.tdFlown)
      return Pass(Format("the route changed (%s at %s) at the T/D, before the descent began at %s: the T/D "
                         "published is not the new route's",
                         PathEventName(e.kind), At(r, e.frame).c_str(), At(r, *m.tdFlown).c_str()));
  }
  const FlightSample& p = r.samples[*m.tdPublished];
  const FlightSample& f = r.samples[*m.tdFlown];
  // Along the path flown: a T/D in a turn lies off the track that cuts the turn.
  const double d = std::fabs(f.alongNm - AlongNearestPassTo(r, p.tdLat, p.tdLon, *m.tdPublished, f.alongNm));
  return {d <= nm, Format("T/D flown at %s is %.2f nm along the path from the T/D published at %s (%s), expected "
                          "within %.2f nm",
                          At(r, *m.tdFlown).c_str(), d, TimeText(p.timeMs).c_str(),
                          PositionText(p.tdLat, p.tdLon).c_str(), nm)};
}

FlightVerdict CheckTdOnTrack(const FlightRecording& r, double nm) {
  const FlightMarks m = FindMarks(r);
  if (!m.tdPublished) return Fail("no T/D was published 20 nm ahead");
  const FlightSample& p = r.samples[*m.tdPublished];
  // The nearest frame flown from then on: frames lie a fraction of a tenth of
  // a nm apart, so the nearest lies as near the track between them.
  double nearest = std::numeric_limits<double>::infinity();
  size_t at = *m.tdPublished;
  for (size_t i = *m.tdPublished; i < r.samples.size(); ++i) {
    const double d = GreatCircleNm(r.samples[i].lat, r.samples[i].lon, p.tdLat, p.tdLon);
    if (d < nearest) nearest = d, at = i;
  }
  return {nearest <= nm, Format("T/D published at %s (%s) is %.2f nm from the track flown (nearest at %s), expected "
                                "within %.2f nm",
                                TimeText(p.timeMs).c_str(), PositionText(p.tdLat, p.tdLon).c_str(), nearest,
                                At(r, at).c_str(), nm)};
}

FlightVerdict CheckDeviation(const FlightRecording& r, double toleranceFt, double afterTdNm, const std::string& fix) {
  const FlightMarks m = FindMarks(r);
  if (!m.tdFlown) return Fail("no T/D was flown (descending after VNAV phase 3 began)");
  const std::optional<size_t> k = FindLeg(r, fix);
  if (!k) return Fail("no leg " + fix + " in the captured route");
  const std::vector<LegApproach> approaches = LegApproaches(r);
  if (!approaches[*k].frame) return Fail(fix + " was never approached (never leg 1 while recorded)");
  const size_t end = *approaches[*k].frame;
  const double from = r.samples[*m.tdFlown].alongNm + afterTdNm;
  const std::vector<bool> exempt = PathExempt(r, toleranceFt);
  size_t checked = 0, exempted = 0;
  for (size_t i = *m.tdFlown; i <= end && i < r.samples.size(); ++i) {
    const FlightSample& s = r.samples[i];
    if (s.alongNm < from) continue;
    if (exempt[i]) {
      ++exempted;
      continue;
    }
    ++checked;
    if (std::abs(s.verticalDeviation) > toleranceFt)
      return Fail(Format("vertical deviation %d ft at %s, more than %.0f ft", s.verticalDeviation, At(r, i).c_str(),
                         toleranceFt));
  }
  if (checked == 0)
    return Fail(Format("no frame between %.2f nm after the T/D and %s", afterTdNm, fix.c_str()));
  return Pass(Format("vertical deviation within %.0f ft in %zu frames (%zu in a hold, after DES NOW before the path "
                     "or just after a direct-to or offset, left out)",
                     toleranceFt, checked, exempted));
}

FlightVerdict CheckAltitudeConstraints(const FlightRecording& r, double atFt, double wrongSideFt, double approachNm) {
  return CheckConstrainedLegs(
      r, &RecordedLeg::hasAltitude, "altitude", approachNm,
      [&](const RecordedLeg& leg, const LegApproach& approach, size_t frame) -> std::optional<std::string> {
        const double alt = r.samples[frame].altitudeFt;
        bool ok = false;
        switch (leg.altitudeKind) {
          case 1:
            ok = alt >= leg.altitude - wrongSideFt;
            break;
          case 2:
            ok = alt <= leg.altitude + wrongSideFt;
            break;
          case 3:
            ok = alt >= leg.altitudeAbove - wrongSideFt && alt <= leg.altitude + wrongSideFt;
            break;
          default:
            ok = std::fabs(alt - leg.altitude) <= atFt;
        }
        if (ok) return std::nullopt;
        return Format("%s %s: altitude %.1f ft at %s (%.2f nm, %s)", leg.name.c_str(), ConstraintText(leg).c_str(),
                      alt, ReadingName(approach), approach.distanceNm, At(r, frame).c_str());
      });
}

FlightVerdict CheckClimbCaps(const FlightRecording& r, double wrongSideFt, double approachNm) {
  size_t from = 0;  // the closest approach of the cap before
  return CheckConstrainedLegs(
      r, &RecordedLeg::hasAltitude, "climb cap", approachNm,
      [&](const RecordedLeg& leg, const LegApproach&, size_t frame) -> std::optional<std::string> {
        if (leg.altitudeKind == 1) return std::nullopt;  // an AT OR ABOVE caps nothing
        // A cap brought by a route change (or typed) in flight holds the
        // climb from then on, not the climb flown before it was there.
        const size_t start = std::max(from, leg.constraintFromSample);
        from = frame;
        const double ceiling = leg.altitude + wrongSideFt;
        // Reached after the cruise level, the cap is the descent's.
        for (size_t i = 0; i < frame; ++i) {
          const FlightSample& s = r.samples[i];
          if (s.cruiseAltitude > 0 && s.altitudeFt >= s.cruiseAltitude - wrongSideFt) return std::nullopt;
        }
        bool under = false;
        for (size_t i = start; i < frame; ++i) {
          const FlightSample& s = r.samples[i];
          if (s.altitudeFt <= ceiling) {
            under = true;
          } else if (under) {
            return Format("%s %s: climbed to %.1f ft at %s, before the fix (%s), short of the cruise level",
                          leg.name.c_str(), ConstraintText(leg).c_str(), s.altitudeFt, At(r, i).c_str(),
                          At(r, frame).c_str());
          }
        }
        return std::nullopt;
      });
}

FlightVerdict CheckCasBelow(const FlightRecording& r, double altitudeFt, double maxKt) {
  std::optional<size_t> worst;
  for (size_t i = 0; i < r.samples.size(); ++i) {
    const FlightSample& s = r.samples[i];
    if (s.onGround || s.altitudeFt >= altitudeFt) continue;
    if (!worst || s.casKt > r.samples[*worst].casKt) worst = i;
  }
  if (!worst) return Fail(Format("no airborne frame below %.0f ft", altitudeFt));
  const FlightSample& s = r.samples[*worst];
  return {s.casKt <= maxKt, Format("largest CAS below %.0f ft is %.1f kt at %s (altitude %.1f ft), expected at most "
                                   "%.1f kt",
                                   altitudeFt, s.casKt, At(r, *worst).c_str(), s.altitudeFt, maxKt)};
}

FlightVerdict CheckSpeedConstraints(const FlightRecording& r, double marginKt, double approachNm) {
  return CheckConstrainedLegs(
      r, &RecordedLeg::hasSpeed, "speed", approachNm,
      [&](const RecordedLeg& leg, const LegApproach& approach, size_t frame) -> std::optional<std::string> {
        const FlightSample& s = r.samples[frame];
        const bool mach = leg.speed < 100.0;
        if (mach ? s.mach <= leg.speed + marginKt / 1000.0 : s.casKt <= leg.speed + marginKt) return std::nullopt;
        return Format("%s %s: %s %.3f at %s (%s), more than the margin %.1f", leg.name.c_str(),
                      ConstraintText(leg).c_str(), mach ? "Mach" : "CAS", mach ? s.mach : s.casKt,
                      ReadingName(approach), At(r, frame).c_str(), marginKt);
      });
}

FlightVerdict CheckEta(const FlightRecording& r, const std::string& fix, double toleranceMin, double approachNm) {
  const std::optional<size_t> k = FindLeg(r, fix);
  if (!k) return Fail("no leg " + fix + " in the captured route");
  const RecordedLeg& leg = r.legs[*k];
  if (leg.predictedTimeAtToc <= 0.0) return Fail("no time was predicted for " + fix + " at the T/C");
  std::string why;
  const std::optional<size_t> frame = Reached(r, LegApproaches(r), *k, approachNm, &why);
  if (!frame) return Fail(why);
  const FlightSample& s = r.samples[*frame];
  if (!std::isfinite(s.utcHours)) return Fail("no clock at " + At(r, *frame));
  // Clock hours of the day; the difference is taken the short way round midnight.
  double diff = std::fmod(std::fmod(s.utcHours, 24.0) - std::fmod(leg.predictedTimeAtToc, 24.0), 24.0);
  if (diff > 12.0) diff -= 24.0;
  if (diff < -12.0) diff += 24.0;
  const double minutes = diff * 60.0;
  return {std::fabs(minutes) <= toleranceMin,
          Format("%s reached %.2f min %s the time predicted at the T/C (%s), expected within %.1f min", fix.c_str(),
                 std::fabs(minutes), minutes >= 0 ? "after" : "before", At(r, *frame).c_str(), toleranceMin)};
}

}  // namespace sim
