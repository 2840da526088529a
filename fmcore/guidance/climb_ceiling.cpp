#include "fmcore/guidance/climb_ceiling.h"

#include <cmath>
#include <cstring>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_enums.h"
#include "common/fmc/route_record.h"

namespace {

// A cap the aircraft is above by no more than a level-off's overshoot still
// holds the climb; one farther under it is met on the descent path. The same
// 500 ft bounds what VNAV counts as on its descent path.
constexpr double kCapStillAheadFt = 500.0;

}  // namespace

bool CruiseLevelUnflyable(const PerfRecord& p) {
  return p.tocDistance > 0.0f && p.todDistance != 0.0f && p.todDistance <= p.tocDistance;
}

namespace {

bool Caps(const RouteLeg& leg) { return !AltitudeIsPredicted(leg.constraintFlags) && leg.altitudeKind != ALT_ABOVE; }

bool OnArrival(const RouteLeg& leg) {
  return leg.legKind == LEG_STAR || leg.legKind == LEG_APPROACH || leg.legKind == LEG_RUNWAY ||
         leg.legKind == LEG_STAR_RUNWAY;
}

// The arrival's constraints are the descent's, whatever the climb does: a
// climb that meets its T/D short of the cruise level starts down there and
// flies the path to them. All but the fix where the route joins the arrival
// (a SID's last fix that is also its STAR's first): the climb reaches it,
// and would start down from under its AT and miss it from below, or climb
// over its AT OR BELOW and come back down to it.
bool ClimbReaches(const RouteLeg& leg) {
  return !OnArrival(leg) || leg.prev == nullptr || !OnArrival(*leg.prev);
}

// The end of descent's constraint is where the descent ends, never a level
// the climb is held under: held there, no descent would be left to fly.
bool EndOfDescent(const PerfRecord& p, const RouteLeg& leg) {
  return p.endOfDescentFix[0] != '\0' && std::strncmp(leg.name, p.endOfDescentFix, sizeof p.endOfDescentFix) == 0;
}

// An AT, or a window whose floor, lies over the ceiling: the aircraft must be
// higher there than at the cap before it.
bool FloorOver(const RouteLeg& leg, int32_t ceiling) {
  if (AltitudeIsPredicted(leg.constraintFlags)) return false;
  if (leg.altitudeKind == ALT_AT) return leg.altitude > ceiling;
  return leg.altitudeKind == ALT_WINDOW && leg.altitudeAbove > ceiling;
}

bool CeilingOver(const PerfRecord& p, const RouteLeg& leg, double altitude) {
  return ClimbReaches(leg) && !EndOfDescent(p, leg) && leg.altitude < p.cruiseAltitude &&
         leg.altitude + kCapStillAheadFt > altitude;
}

}  // namespace

bool ClimbCeilingHolds(const PerfRecord& p, const RouteLeg& leg1, int32_t ceiling, double altitude) {
  int32_t n = 0;
  // The climb's own caps under the ceiling, before its fix, are levelled at on
  // the way to it: they leave the ceiling in force. Dropped there, the next
  // run would plan at the cruise level again, find the same cap missed and
  // take the ceiling back: a plan swinging between two on every run.
  for (const RouteLeg* leg = &leg1; leg != nullptr && n <= MAX_ROUTE_LEGS; leg = leg->next, ++n)
    if (Caps(*leg) && leg->altitude >= ceiling) return leg->altitude == ceiling && CeilingOver(p, *leg, altitude);
  return false;
}

int32_t ClimbCeilingAhead(const PerfRecord& p, const RouteLeg& leg1, double toLeg1, double altitude) {
  double d = toLeg1;
  int32_t n = 0, ceiling = 0;
  bool gap = false;  // nothing behind a discontinuity is planned to
  for (const RouteLeg* leg = &leg1; leg != nullptr && n <= MAX_ROUTE_LEGS; leg = leg->next, ++n) {
    gap = gap || leg->discontinuity != 0;
    // The constraints before the T/D are the climb's own, levelled at by its
    // search; the first one past it is what brought the descent before the T/C.
    if (ceiling == 0 && Caps(*leg) && d >= static_cast<double>(p.todDistance)) {
      if (!CeilingOver(p, *leg, altitude)) return 0;
      ceiling = leg->altitude;
    } else if (ceiling != 0 && !gap && FloorOver(*leg, ceiling) && CeilingOver(p, *leg, altitude)) {
      ceiling = leg->altitude;
    }
    d += leg->distance;
  }
  return ceiling;
}

const RouteLeg* CeilingFixAhead(const PerfRecord& p, const RouteLeg& leg1, int32_t level) {
  if (level >= p.cruiseAltitude) return nullptr;
  int32_t n = 0;
  for (const RouteLeg* leg = &leg1; leg != nullptr && n <= MAX_ROUTE_LEGS; leg = leg->next, ++n)
    if (Caps(*leg) && leg->altitude >= level) return leg->altitude == level ? leg : nullptr;
  return nullptr;
}

bool PassedCeilingStillFlown(const PerfRecord& p, int32_t ceiling, double altitude) {
  return ceiling != 0 && ceiling < p.cruiseAltitude && std::fabs(altitude - ceiling) < kCapStillAheadFt;
}
