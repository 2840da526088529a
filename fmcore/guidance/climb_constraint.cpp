#include <cstring>
#include <optional>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_enums.h"
#include "common/fmc/route_record.h"
#include "fmcore/guidance/climb_distance_memo.h"
#include "fmcore/guidance/climb_in_steps.h"
#include "fmcore/guidance/route_searches.h"
#include "fmcore/guidance/segment_predictions.h"
#include "fmcore/state/guidance_state.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

constexpr int32_t kNoSpeedCap = 400;
constexpr size_t kComparedNameChars = 5;

bool IsArrivalKind(int32_t kind) {
  return kind == LEG_STAR || kind == LEG_APPROACH || kind == LEG_RUNWAY || kind == LEG_STAR_RUNWAY;
}
bool IsDepartureKind(int32_t kind) { return kind == LEG_SID || kind == LEG_SID_RUNWAY; }

// Whether `fix` lies at or after `start`.
bool Reaches(const RouteLeg* start, const RouteLeg* fix) {
  int32_t n = 0;
  for (const RouteLeg* leg = start; fix != nullptr && leg != nullptr && n <= MAX_ROUTE_LEGS; leg = leg->next, ++n)
    if (leg == fix) return true;
  return false;
}

// Under a ceiling a cap at or over it (its own fix's among them) is met at
// the plan's level: the climb does not go up to it.
bool MetAtCeiling(const ClimbSearchParts& parts, const RouteLeg& leg) {
  return parts.ceilingFix != nullptr && leg.altitudeKind != ALT_ABOVE && leg.altitude >= parts.ceiling;
}

}  // namespace

namespace {

// The search's climb on to e, served by the run's memo when a pass before
// flew it.
DistanceRun SearchClimbTo(const ClimbSearchParts& parts, ClimbOverDistance& climb, double weight, int32_t altitude,
                          double e, const RouteRecord* route) {
  if (parts.climbs == nullptr) return climb.To(e);
  const ClimbDistanceMemo::Climb key =
      ClimbDistanceMemo::Of(climb.Speeds(), weight, altitude, e, parts.systems, nullptr, route);
  if (const DistanceRun* kept = parts.climbs->Find(key)) return *kept;
  const DistanceRun run = climb.To(e);
  parts.climbs->Keep(key, run);
  return run;
}

// The search with `within(e)`: whether a distance e lies within the climb.
template <typename Within>
RouteLeg* FindClimbConstraintWithin(const ClimbSearchParts& parts, RouteLeg* start, const RouteRecord* route,
                                    float startDistance, int32_t altitude, Within within, int32_t postMessage) {
  PerfRecord& perf = parts.perf;
  perf.climbSpeedCapActive = 0;
  perf.climbSpeedCap = kNoSpeedCap;
  if (start == nullptr || IsArrivalKind(start->legKind)) return nullptr;
  GuidanceState& g = parts.g;
  double e = startDistance;
  std::optional<ClimbOverDistance> climb;  // from altitude, at the gross weight
  bool beforeCeilingFix = Reaches(start, parts.ceilingFix);
  int32_t examined = 0;
  for (RouteLeg* leg = start; leg != nullptr && examined <= MAX_ROUTE_LEGS; leg = leg->next, ++examined) {
    beforeCeilingFix = beforeCeilingFix && leg != parts.ceilingFix;
    if (!within(e) && !beforeCeilingFix && !IsDepartureKind(leg->legKind)) return nullptr;
    if (!AltitudeIsPredicted(leg->constraintFlags)) {
      if (!SpeedIsPredicted(leg->constraintFlags) && leg->speed > 0.0f) {
        perf.climbSpeedCapActive = 1;
        perf.climbSpeedCap = static_cast<int32_t>(leg->speed);
      }
      if (MetAtCeiling(parts, *leg)) {
        e += leg->distance;
        continue;
      }
      // A climb ends at or above where it starts (every step climbs at least the
      // floor rate; the overshoot taken back is the last step's, to within
      // rounding far below a foot): a constraint below the start altitude is
      // reached however far away it is, without flying the climb to it.
      // Each constraint's climb is the one to the constraint before flown on,
      // while the speed cap it climbs at stays the same (the cap is all the
      // search changes of the speeds).
      double reached = altitude;
      if (leg->altitude >= altitude) {
        if (!climb || climb->Speeds().climbSpeedCapActive != perf.climbSpeedCapActive ||
            climb->Speeds().climbSpeedCap != perf.climbSpeedCap)
          climb.emplace(perf, perf.grossWeight, altitude, parts.systems, nullptr, route);
        reached = SearchClimbTo(parts, *climb, perf.grossWeight, altitude, e, route).endAltitude;
      }
      if (leg->altitude > reached && leg->procLegType != PROC_ALTITUDE) {
        const bool atOrAbove = leg->altitudeKind == ALT_AT || leg->altitudeKind == ALT_ABOVE;
        if (postMessage == 1 && atOrAbove &&
            std::strncmp(leg->name, g.lastUnableNextAltName, kComparedNameChars) != 0) {
          PostScratchpadMessage(parts.messages, MSG_UNABLE_NEXT_ALT);
          std::memcpy(g.lastUnableNextAltName, leg->name, sizeof g.lastUnableNextAltName - 1);
          g.lastUnableNextAltName[sizeof g.lastUnableNextAltName - 1] = '\0';
        }
      } else if (leg->altitudeKind != ALT_ABOVE) {
        return leg;
      }
    }
    e += leg->distance;
  }
  return nullptr;
}

}  // namespace

RouteLeg* FindClimbConstraint(const ClimbSearchParts& parts, RouteLeg* start, const RouteRecord* route,
                              float startDistance, int32_t altitude, double climbDistance, float, int32_t postMessage) {
  return FindClimbConstraintWithin(
      parts, start, route, startDistance, altitude, [climbDistance](double e) { return e < climbDistance; },
      postMessage);
}

RouteLeg* FindClimbConstraint(const ClimbSearchParts& parts, RouteLeg* start, const RouteRecord* route,
                              float startDistance, int32_t altitude, ClimbDistanceAhead& climb, int32_t postMessage) {
  return FindClimbConstraintWithin(
      parts, start, route, startDistance, altitude, [&climb](double e) { return climb.Beyond(e); }, postMessage);
}
