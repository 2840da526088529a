#include "fmcore/guidance/route_predictions.h"

#include <cmath>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/hold_path_record.h"
#include "common/fmc/route_enums.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/climb_ceiling.h"
#include "fmcore/guidance/descent_level_off.h"
#include "fmcore/guidance/descent_target_choice.h"
#include "fmcore/guidance/fuel_flow_memo_run.h"
#include "fmcore/guidance/guidance_outputs.h"
#include "fmcore/guidance/leg_stretch.h"
#include "fmcore/guidance/hold_guidance.h"
#include "fmcore/guidance/prediction_run.h"
#include "fmcore/guidance/route_point_ahead.h"
#include "fmcore/guidance/route_searches.h"
#include "fmcore/guidance/vnav_turn_distance.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/modification.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

constexpr int32_t kNoAltitude = -9999;
// Turns measured anew that move the way to the end of descent by less than a
// tenth of a mile move a path no steeper than idle with the speedbrake (some
// 450 ft/nm) by less than 50 ft, a sixth of the 300 ft crews fly a VNAV path
// within: the path stands.
constexpr double kTurnsSettledNm = 0.1;
// Each measure on the last path's predictions comes closer to the turns the
// path flies; a few are enough (a turn's speed settles with the path).
constexpr int32_t kMostTurnRebuilds = 3;

// While leg 1 is the hold being flown, the walks start at its fix, when the
// pattern brings the aircraft back there (the time the guidance gives the hold)
// with the fuel that is left then; the way round the pattern counts in the
// distances from the present position. Every fix after the hold is then due
// after the hold's fix by the time to fly on to it.
void StartAtHoldFix(PredictionRun& run) {
  const FmcModule& m = run.m;
  const HoldPathRecord* pattern = m.fmcState.holdPath;
  const double groundSpeed = m.guidance.groundSpeed;
  if (run.leg1->isHold == 0 || m.guidance.holdBank == 0.0f || pattern == nullptr || groundSpeed <= 0.0) return;
  const double hours = HoursToHoldFix(*pattern, groundSpeed);
  if (m.guidance.trueAirspeed > 0.0f) run.f -= hours * LevelFuelFlow(run, m.guidance.trueAirspeed, run.h, run.W());
  run.t += hours;
  run.lat = run.leg1->lat;
  run.lon = run.leg1->lon;
  run.d1 = run.covered = pattern->distanceToFix;
  run.segment = 0.0;
}

struct Pass {
  bool ran = false;       // false: no route, no legs or no VNAV phase
  RouteLeg* target = nullptr;  // the descent target leg it used
  bool destinationPredicted = false;
  const RouteLeg* leg1 = nullptr;  // where the pass started: leg 1, reached after toLeg1 nm
  double toLeg1 = 0.0;
};

// `level`: the level the pass plans the cruise at (the cruise altitude, or
// the climb's ceiling).
Pass PredictOnce(FmcModule& m, RouteRecord* routePtr, int32_t reset, GuidanceOutputs& out, ClimbRunMemos& climbs,
                 int32_t level) {
  PerfRecord& p = m.perfAct;
  GuidanceState& g = m.guidance;
  // A reset run chooses the descent's target afresh; else it stays while its
  // leg is on the route.
  if (reset == 1) DropDescentTarget(g, p);
  KeepDescentTargetOnRoute(g, p, routePtr, FlownRecord::kSame);
  p.endOfDescentAltitude = kNoAltitude;
  p.endOfDescentFix[0] = '\0';
  p.tocLat = p.tocLon = 0.0;
  p.tocDistance = 0.0f;
  p.tdLat = p.tdLon = 0.0;
  p.todDistance = 0.0f;
  p.climbSpeedCapActive = 0;
  if (routePtr == nullptr || routePtr->legs == nullptr || routePtr->legCount == 0) return {};
  RouteRecord& route = *routePtr;
  if (m.fmcState.vnavPhase < VNAV_CLIMB) {
    ClearPredictedSpeedAltitudes(route);
    return {};
  }
  PredictionRun run{m, route, p, m.systems != nullptr ? m.systems->performanceData : nullptr, reset, out};
  if (run.model == nullptr) return {};
  run.climbMemos = &climbs;
  run.level = level;
  run.lat = g.lat;
  run.lon = g.lon;
  run.leg1 = FindLeg(route.legs, 1);
  // Along the turn onto leg 1 still flown (on an offset to abeam its fix), as
  // VNAV measures it.
  run.d1 = DistanceToLeg1AsFlown(route, *run.leg1, run.lat, run.lon) +
           TurnOntoLeg1Correction(g, route, *run.leg1, m.autoflight);
  run.h = std::trunc(g.altitude);
  run.t = m.fmcState.utcHours;
  run.f = p.fuel;
  run.cur = run.leg1;
  run.segment = run.d1;
  StartAtHoldFix(run);
  if (m.fmcState.vnavPhase == VNAV_DESCENT) {
    PredictDescent(run, false);
    return {true, run.target, run.destinationPredicted, run.leg1, run.d1};
  }
  if (m.fmcState.vnavPhase == VNAV_CLIMB) PredictClimb(run);
  if (PredictCruise(run)) PredictDescent(run, true);
  return {true, run.target, run.destinationPredicted, run.leg1, run.d1};
}

// Where the climb to the cruise level meets the descent before it gets
// there, the crew is told once for that level; an AT OR BELOW that caps the
// descent before it becomes the level the climb goes no higher than.
void TellUnableCruiseAlt(FmcModule& m) {
  GuidanceState& g = m.guidance;
  const PerfRecord& p = m.perfAct;
  // On the ground the route is still being built (a plan without its arrival
  // is no plan to warn of), and a message would take the crew's next entries:
  // the crew is told once flying.
  if (m.fmcState.onGround != 0 || g.unableCruiseAltFor == p.cruiseAltitude) return;
  g.unableCruiseAltFor = p.cruiseAltitude;
  PostScratchpadMessage(m, MSG_UNABLE_CRZ_ALT);
}

// `before` is the ceiling the last run held the climb under: its fix passed
// with the cruise level still out of reach, the level flown at it stays the
// ceiling, so the T/D published under it is the one flown.
bool TakeClimbCeiling(FmcModule& m, const Pass& pass, int32_t before) {
  GuidanceState& g = m.guidance;
  const PerfRecord& p = m.perfAct;
  if (m.fmcState.vnavPhase != VNAV_CLIMB || !CruiseLevelUnflyable(p)) return false;
  TellUnableCruiseAlt(m);
  if (pass.leg1 == nullptr) return false;
  g.climbCeiling = ClimbCeilingAhead(p, *pass.leg1, pass.toLeg1, g.altitude);
  if (g.climbCeiling == 0 && PassedCeilingStillFlown(p, before, g.altitude)) g.climbCeiling = before;
  return g.climbCeiling != 0;
}

bool CeilingStillHeld(FmcModule& m, RouteRecord* route) {
  const GuidanceState& g = m.guidance;
  if (g.climbCeiling == 0 || m.fmcState.vnavPhase != VNAV_CLIMB || route == nullptr || route->legs == nullptr)
    return false;
  const RouteLeg* leg1 = FindLeg(route->legs, 1);
  return leg1 != nullptr && ClimbCeilingHolds(m.perfAct, *leg1, g.climbCeiling, g.altitude);
}

int32_t ConstrainedLegCount(const RouteRecord& route) {
  int32_t n = 0, seen = 0;
  for (const RouteLeg* leg = FirstLeg(route.legs); leg != nullptr && seen <= MAX_ROUTE_LEGS;
       leg = leg->next, ++seen)
    if (!AltitudeIsPredicted(leg->constraintFlags)) ++n;
  return n;
}

}  // namespace

double PredictionRun::W() const { return perf.zfw + f; }

double LevelFuelFlow(PredictionRun& run, double trueAirspeed, double altitude, double weight) {
  return MemoCruiseFuelFlow(run.m.guidance.fuelFlows, trueAirspeed, altitude, weight, run.model);
}

void SetPredictedAltitude(RouteLeg& leg, double altitude) {
  if (AltitudeIsPredicted(leg.constraintFlags)) leg.altitude = static_cast<int32_t>(std::trunc(altitude));
}

void SetPredictedSpeed(RouteLeg& leg, double speed) {
  if (SpeedIsPredicted(leg.constraintFlags)) leg.speed = static_cast<float>(speed);
}

RouteLeg InboundLeg(const RouteLeg& leg, double fromLat, double fromLon) {
  RouteLeg inbound = leg;
  inbound.next = inbound.prev = nullptr;
  float distance = 0.0f, course = 0.0f;
  DistanceAndCourse(fromLat, fromLon, leg.lat, leg.lon, distance, course);
  if (distance > 0.0f) inbound.course = course;
  return inbound;
}

RouteLeg StretchTo(const RouteLeg& leg) { return StretchBetween(leg.prev, leg); }

// The way flown from leg 1 to the end of descent, along the turns as measured.
double FlownToEndOfDescent(const TurnCuts& cuts, RouteRecord& route) {
  const RouteLeg* end = EndOfDescentLeg(route);
  double nm = 0.0;
  int32_t n = 0;
  for (const RouteLeg* leg = FirstLeg(route.legs); leg != nullptr && leg != end && n <= MAX_ROUTE_LEGS;
       leg = leg->next, ++n)
    nm += cuts.Flown(*leg);
  return nm;
}

// The turns are measured on the legs' predicted speeds and altitudes, and the
// descent path on the turns; the legs' predictions come from the path. After
// a route change the first runs measure the turns on predictions of a path
// for another route (or at the present speed, where the legs have none yet),
// and the next periodic run, measuring them again on this run's predictions,
// would move the distance to go under the aircraft: a turn's size goes with
// the square of its speed, a turn back's far more than a fly-by's. In the
// descent the turns are measured again at once on what this run predicted,
// and the path built again on them until they no longer move.
void SettleDescentTurns(FmcModule& m, RouteRecord& route, GuidanceOutputs& out, ClimbRunMemos& climbs) {
  GuidanceState& g = m.guidance;
  if (m.fmcState.vnavPhase != VNAV_DESCENT) return;
  for (int32_t rebuilt = 0;; ++rebuilt) {
    const double before = FlownToEndOfDescent(g.turnCuts, route);
    RefreshTurnCuts(g.turnCuts, route, m.autoflight, g.trueAirspeed, g.lat, g.lon);
    const double moved = std::fabs(FlownToEndOfDescent(g.turnCuts, route) - before);
    if (moved < kTurnsSettledNm || rebuilt >= kMostTurnRebuilds) return;
    g.pathTurnsMoved = 1;
    if (!PredictOnce(m, &route, 0, out, climbs, g.climbCeiling != 0 ? g.climbCeiling : m.perfAct.cruiseAltitude).ran)
      return;
  }
}

void ComputeRoutePredictions(FmcModule& m, RouteRecord* route, int32_t reset, GuidanceOutputs& out) {
  GuidanceState& g = m.guidance;
  // A violated descent constraint found by a reset or first run becomes the
  // target of a repeated run; each repetition is bounded by the constrained legs.
  const int32_t cap = route != nullptr ? ConstrainedLegCount(*route) : 0;
  const FuelFlowMemoRun fuelFlows(g.fuelFlows, m.systems != nullptr ? m.systems->performanceData : nullptr);
  // The turns are measured once a run, before any walk: every pass and VNAV
  // until the next run read the same.
  if (route != nullptr) RefreshTurnCuts(g.turnCuts, *route, m.autoflight, g.trueAirspeed, g.lat, g.lon);
  else g.turnCuts.count = 0;
  bool destinationPredicted = false;
  ClimbRunMemos& climbs = HeldClimbMemos(g.climbMemos);
  climbs.StartRun();
  // A ceiling taken holds across the periodic runs until its fix is passed,
  // on the ground as once flying (the plan published before take-off is the
  // one flown; judged again on each run the plan would swing between two).
  // On the ground the crew is still building the plan: a run made afresh
  // (a change executed, a new level) plans at the cruise level first and
  // judges the ceiling again on what the plan now is. Once flying under it,
  // a plan that would climb on over the cap leans on a prediction the climb
  // may not make good, with the cap by then below the aircraft.
  const int32_t ceilingBefore = g.climbCeiling;
  const bool planBuilt = reset == 1 && m.fmcState.onGround != 0;
  if (planBuilt || !CeilingStillHeld(m, route)) g.climbCeiling = 0;
  else TellUnableCruiseAlt(m);
  for (bool underCeiling = g.climbCeiling != 0;; underCeiling = true) {
    const int32_t level = g.climbCeiling != 0 ? g.climbCeiling : m.perfAct.cruiseAltitude;
    int32_t runReset = reset;
    Pass pass;
    for (int32_t repetition = 0;; ++repetition) {
      pass = PredictOnce(m, route, runReset, out, climbs, level);
      if (!pass.ran) return;
      const RouteLeg* left = OwedDescentTarget(g);
      const bool again = (runReset == 1 || g.firstPredictionRun != 0) && left != nullptr &&
                         (pass.target == nullptr || left->legNumber != pass.target->legNumber);
      if (!again || repetition >= cap) break;
      runReset = 0;
    }
    destinationPredicted = pass.destinationPredicted;
    // The ceiling is judged on the plan the run would publish at the cruise
    // level, its descent built to the target the repetitions settle on: a
    // pass repeated past (its descent to a target it owes no longer) may end
    // anywhere. With no cruise left on that plan, the run is planned again
    // under the cap that brought the descent before the T/C.
    if (underCeiling || !TakeClimbCeiling(m, pass, ceilingBefore)) break;
  }
  if (route != nullptr) SettleDescentTurns(m, *route, out, climbs);
  FindNearestAirports(m.systems, g, ActiveDestination(m.fmcState, m.routes), out);
  g.firstPredictionRun = 0;
  if (reset == 1) g.insufficientFuelShown = 0;
  else if (g.insufficientFuelShown != 0) return;
  // A run that wrote no destination values (no descent-path buffer published
  // to place the E/D on) leaves an older or zero destination fuel: the
  // reserves have nothing of this run's to be compared with.
  if (!destinationPredicted) return;
  if (m.perfAct.reserves > m.perfAct.destinationFuel) {
    g.insufficientFuelShown = 1;
    ShowScratchpadMessage(MSG_INSUFFICIENT_FUEL, m.Scratchpad, m.savedScratchpad, &m.fmcState);
  }
}
