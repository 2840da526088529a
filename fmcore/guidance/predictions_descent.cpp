// The descent part of the route predictions: the legs placed on the descent
// path down to the E/D, the descent constraints the path misses, and the
// destination values.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "common/acsys/descent_path_buffer.h"
#include "common/fmc/fmc_constants.h"
#include "common/fmc/route_enums.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/descent_level_off.h"
#include "fmcore/guidance/descent_path.h"
#include "fmcore/guidance/descent_target_choice.h"
#include "fmcore/guidance/guidance_outputs.h"
#include "fmcore/guidance/path_clock.h"
#include "fmcore/guidance/prediction_run.h"
#include "fmcore/guidance/segment_predictions.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/entry_parsing/entry_checks.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/turn_cuts.h"

namespace {

constexpr double kPathFuelPerHour = 5.0;  // thousand lb
constexpr int32_t kNoConstraintAltitude = 99999;
constexpr double kLastStretchKt = 200.0;
constexpr double kLastStretchFuelPerHour = 4.6;

bool Violates(const RouteLeg& leg, double a, bool& missedWindowFromBelow) {
  missedWindowFromBelow = false;
  switch (leg.altitudeKind) {
    case ALT_ABOVE: return a < leg.altitude;
    case ALT_BELOW: return a > leg.altitude;
    case ALT_WINDOW:
      missedWindowFromBelow = a < leg.altitudeAbove;
      return a < leg.altitudeAbove || a > leg.altitude;
    default: return false;
  }
}

// Marks the leg whose altitude constraint the predictions found missed: the
// next run builds the descent path down to it.
void MarkMissedConstraint(GuidanceState& g, PerfRecord& p, RouteLeg& leg, bool missedWindowFromBelow) {
  ChooseDescentTarget(g, p, leg, missedWindowFromBelow ? leg.altitudeAbove : leg.altitude, DescentTargetKind::kMissed);
}

// The legs the cruise walk reaches before the T/D are flown at the cruise
// level: an AT OR BELOW (or a window's top) under it, on a cruise too short to
// have passed it descending, is missed unless the path is built down to it.
bool MarkConstraintUnderCruise(PredictionRun& r) {
  if (r.tdLeg == nullptr) return false;
  RouteLeg* missed = nullptr;
  int32_t n = 0;
  // Legs before the T/C are passed climbing: their caps are the climb's.
  bool pastToc = false;
  for (RouteLeg* leg = r.firstCruise; leg != nullptr && leg != r.target && n <= MAX_ROUTE_LEGS; leg = leg->next, ++n) {
    pastToc = pastToc || leg == r.firstPastToc;
    const bool below = leg->altitudeKind == ALT_BELOW || leg->altitudeKind == ALT_WINDOW;
    if (missed == nullptr && pastToc && !AltitudeIsPredicted(leg->constraintFlags) && below &&
        leg->altitude < r.level)
      missed = leg;
    // Only a leg the walk reaches before the T/D is flown at the cruise level.
    if (leg == r.tdLeg) {
      if (missed != nullptr) MarkMissedConstraint(r.m.guidance, r.perf, *missed, false);
      return missed != nullptr;
    }
  }
  return false;
}

}  // namespace

void PredictDescent(PredictionRun& r, bool fromCruise) {
  FmcModule& m = r.m;
  PerfRecord& p = r.perf;
  GuidanceState& g = m.guidance;
  // Each leg is placed where its turn passes it, each stretch measured along
  // the turns as VNAV measures its distance to go.
  const TurnCuts& cuts = g.turnCuts;
  RouteLeg* cur = r.leg1;
  // In the descent phase the run starts where the predictions do (the present
  // position, or a hold's fix), at its time and fuel.
  double startSegment = r.segment - cuts.InboundCutAt(r.leg1);
  if (!fromCruise) {
    RouteLeg* target = OwedDescentTarget(g);
    // A constraint owed behind a discontinuity (one left open by a route
    // change) is not planned to.
    if (target != nullptr && BehindDiscontinuity(cur, target)) {
      DropDescentTarget(g, p);
      target = nullptr;
    }
    // A path measured on turns guessed at the present speed (legs a route
    // change brought, not yet predicted) would stand where VNAV, measuring the
    // turns as predicted, no longer looks for it: built again once they are.
    const bool turnsPredicted = g.pathOnGuessedTurns != 0 && !cuts.GuessedUpTo(EndOfDescentLeg(r.route));
    bool rebuild = r.reset == 1 || g.firstPredictionRun != 0 || target != nullptr || turnsPredicted;
    const bool turnsMoved = g.pathTurnsMoved != 0;
    g.pathTurnsMoved = 0;
    int32_t bottom = 0;
    if (!rebuild && turnsMoved && g.descentTarget.Set() && !BehindDiscontinuity(cur, g.descentTarget.leg)) {
      // The same path on the turns measured anew.
      rebuild = true;
      target = g.descentTarget.leg;
      bottom = g.descentTarget.altitude;
    } else if (target != nullptr) {
      bottom = g.descentTarget.altitude;
      g.descentTarget.pathOwed = 0;
    } else if (r.reset == 1 || g.firstPredictionRun != 0 || turnsPredicted) {
      // Chosen afresh from the route as it now stands; with no AT left the
      // descent has no target, and none of the route before survives.
      target = NextDescentLevelOff(cur, std::numeric_limits<double>::infinity());
      if (target != nullptr) ChooseDescentTarget(g, p, *target, target->altitude, DescentTargetKind::kLevelOff);
      else DropDescentTarget(g, p);
      if (target != nullptr) bottom = target->altitude;
      else r.out.constraintAltitude = kNoConstraintAltitude;
    }
    r.target = target;
    if (rebuild && target != nullptr) {
      r.out.constraintAltitude = bottom;
      double d = 0.0, t = 0.0, f = 0.0;
      // A speed constraint passed in this descent still holds down the path.
      PerfRecord speeds = m.perfAct;
      if (g.descentSpeedPassed > 0.0f && g.descentSpeedPassed < speeds.descentCas)
        speeds.descentCas = static_cast<decltype(speeds.descentCas)>(g.descentSpeedPassed);
      // A descent path never climbs: one built after a fix's AT, AT OR BELOW
      // or window top was passed starts no higher than that altitude, where
      // the path the aircraft came down stands level (the cruise level now
      // lies behind it).
      int32_t top = p.cruiseAltitude;
      const int32_t ceiling = g.descentCeilingPassed;
      g.pathTopFromCeiling = ceiling > bottom && ceiling < top ? 1 : 0;
      if (g.pathTopFromCeiling != 0) {
        top = ceiling;
        g.levelBeforePathTop = 1;
      }
      BuildDescentPath(speeds, p.zfw + r.f, top, bottom, &d, &t, &f, m.systems, &speeds, &r.route, target, &cuts);
      g.pathOnGuessedTurns = cuts.GuessedUpTo(EndOfDescentLeg(r.route)) ? 1 : 0;
      // A route made active moves the path under the aircraft: the next descent
      // tick takes it up.
      if (r.reset == 1 && g.activationToPredict != 0) g.pathRebuiltInDescent = 1;
    }
  } else {
    r.t = p.todTime;
    r.f = p.tdFuel;
    cur = r.tdLeg != nullptr ? r.tdLeg->next : r.leg1;
    if (cur == nullptr) return;
    // A T/D before leg 1 is on the way to it, its distance ahead (behind the
    // aircraft once passed, when no position is published).
    startSegment = r.tdLeg != nullptr ? GreatCircleDistance(p.tdLat, p.tdLon, cur->lat, cur->lon) - cuts.InboundCutAt(cur)
                                      : r.d1 - cuts.InboundCutAt(r.leg1) - p.todDistance;
  }

  RouteLeg* ed = EndOfDescentLeg(r.route);
  if (ed == nullptr) return;
  std::snprintf(p.endOfDescentFix, sizeof p.endOfDescentFix, "%.7s", ed->name);
  p.endOfDescentAltitude = ed->altitude;
  if (m.systems->descentPath == nullptr) return;
  const DescentPathBuffer& path = *m.systems->descentPath;
  const int32_t n = DescentPathLastPoint(path);

  // The E/D on the path: the first point at its altitude, else the last point.
  int32_t k = n;
  for (int32_t i = 0; i <= n; ++i)
    if (path.altitude[i] == ed->altitude) {
      k = i;
      break;
    }
  const double pathToEd = k > 0 ? path.distanceAlongPath[k - 1] : 0.0;
  double routeToEd = 0.0;
  bool edAhead = false;
  int32_t count = 0;
  for (RouteLeg* leg = cur; leg != nullptr && count <= MAX_ROUTE_LEGS; leg = leg->next, ++count) {
    if (leg == ed) {
      edAhead = true;
      break;
    }
    routeToEd += cuts.Flown(*leg);
  }
  if (!edAhead) return;
  double pos = pathToEd - routeToEd;
  // Each leg's time from the top: the stretch to the first leg on the course
  // to it, and each stretch after a leg on that leg's own course.
  PathClock clock(path, n, PredictionIsaDeviation(r.m.systems));
  const bool fromTd = fromCruise && (p.tdLat != 0.0 || p.tdLon != 0.0);  // a T/D behind is not published
  const RouteLeg inbound = fromTd ? InboundLeg(*cur, p.tdLat, p.tdLon) : InboundLeg(*cur, r.lat, r.lon);
  double tau0 = 0.0;
  double hours = 0.0;
  if (fromCruise) {
    hours = clock.Start(pos, &inbound);
  } else {
    tau0 = clock.Start(pos - startSegment, &inbound);
    hours = tau0 + clock.Advance(pos, &inbound);
  }
  const double phi0 = tau0 * kPathFuelPerHour;

  bool beforeTarget = r.target != nullptr;
  bool violationFound = fromCruise && beforeTarget && MarkConstraintUnderCruise(r);
  count = 0;
  for (RouteLeg* leg = cur; leg != nullptr && count <= MAX_ROUTE_LEGS; leg = leg->next, ++count) {
    if (leg != cur) hours += clock.Advance(pos, leg->prev);
    leg->predictedTime = static_cast<float>(hours + r.t - tau0);
    leg->predictedFuel = static_cast<float>(r.f - hours * kPathFuelPerHour + phi0);
    const double a = std::trunc(clock.Altitude());
    SetPredictedAltitude(*leg, a);
    if (leg == r.target) beforeTarget = false;
    bool fromBelow = false;
    if (beforeTarget && !violationFound && !AltitudeIsPredicted(leg->constraintFlags) && Violates(*leg, a, fromBelow)) {
      violationFound = true;
      MarkMissedConstraint(g, p, *leg, fromBelow);
    }
    SetPredictedSpeed(*leg, clock.Speed());
    pos += cuts.Flown(*leg);
    if (leg == ed) break;
  }

  // The destination: the E/D itself when it is the arrival runway, else a
  // last stretch to the airport at 200 kt and 4.6 thousand lb an hour.
  double toEd = r.d1;
  for (RouteLeg* leg = r.leg1; leg != nullptr && leg != ed; leg = leg->next) toEd += leg->distance;
  if (std::strncmp(ed->name + 2, r.route.destRunway.runway, 3) == 0 && r.route.destRunway.runway[0] != '\0') {
    p.destinationTime = ed->predictedTime;
    p.destinationFuel = ed->predictedFuel;
    p.destinationDistance = static_cast<float>(toEd);
  } else {
    const double d = GreatCircleDistance(ed->lat, ed->lon, r.route.destLat, r.route.destLon);
    p.destinationDistance = static_cast<float>(toEd + d);
    p.destinationTime = static_cast<float>(ed->predictedTime + d / kLastStretchKt);
    p.destinationFuel = static_cast<float>(ed->predictedFuel - d / kLastStretchKt * kLastStretchFuelPerHour);
  }
  r.destinationPredicted = true;
  for (RouteLeg* leg = ed->next; leg != nullptr; leg = leg->next) {
    SetPredictedAltitude(*leg, 0);
    SetPredictedSpeed(*leg, 0);
  }
}
