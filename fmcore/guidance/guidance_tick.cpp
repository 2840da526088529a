#include "fmcore/guidance/guidance_tick.h"

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/systems_record.h"
#include "common/systems/systems_service_record.h"
#include "fmcore/guidance/descent_target_choice.h"
#include "fmcore/guidance/guidance_maths.h"
#include "fmcore/guidance/lnav_parts.h"
#include "fmcore/guidance/route_predictions.h"
#include "fmcore/guidance/vnav_phase_support.h"
#include "fmcore/guidance/vnav_route_out.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/modification.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

constexpr int32_t kPredictionPeriodTicks = 20;  // every 10 s
constexpr double kNoFmcPosition = 200.0;

// The FMC position stands in for the simulator's while it holds one.
void RefreshAircraft(GuidanceState& g, const FmcStateRecord& fmcState, const GuidanceTickInputs& in) {
  g.altitude = static_cast<float>(in.altitudeFt);
  g.verticalSpeed = in.verticalSpeedFpm;
  g.mach = in.mach;
  g.flapHandle = in.flapHandle;
  g.gearHandle = in.gearHandle;
  g.simOnGround = in.wind.onGround;
  g.lat = in.latDeg;
  g.lon = in.lonDeg;
  g.trueHeading = in.wind.trueHeadingDeg;
  g.simVariation = in.wind.magneticVariationDeg;
  if (fmcState.fmcLat != kNoFmcPosition && fmcState.fmcLon != kNoFmcPosition) {
    g.lat = fmcState.fmcLat;
    g.lon = fmcState.fmcLon;
  }
}

}  // namespace

LnavParts LnavPartsOf(FmcModule& m) {
  return LnavParts{m.guidance, m.fmcState, m.perfAct, *m.autoflight, *m.systems, m.xnavExchange, ScratchpadLineOf(m)};
}

VnavParts VnavPartsOf(FmcModule& m) {
  return VnavParts{m.guidance, m.perfAct, m.fmcState, *m.autoflight, *m.systems, ScratchpadLineOf(m)};
}

// Only the guidance's own message goes: any other message the crew is reading
// stays.
void WithdrawInterceptMessage(const ScratchpadLine& messages) {
  WithdrawScratchpadMessage(messages, MSG_NOT_ON_INTERCEPT_HDG);
}

namespace {

void WatchLnavArming(GuidanceState& g, const AutoflightRecord& af, const ScratchpadLine& messages,
                     GuidanceOutputs& out) {
  g.lnavArmedOrEngagedBefore = g.lnavArmedOrEngaged;
  g.lnavArmedOrEngaged = af.rollModeArmed == ROLL_MODE_LNAV || af.rollMode == ROLL_MODE_LNAV ? 1 : 0;
  if (g.lnavArmedOrEngaged && !g.lnavArmedOrEngagedBefore) g.lnavJustArmed = 1;
  if (g.lnavArmedOrEngaged) return;
  out.lnavValid = 0;
  g.interceptMessageShown = 0;
  WithdrawInterceptMessage(messages);
}

// The route flown for an active-route state: while a modification waits for
// EXEC the backup is flown. Null for a state that names none.
RouteRecord* FlownRoute(RouteRecord (&routes)[ROUTE_SLOT_COUNT], int32_t state) {
  switch (state) {
    case RTE1_ACTIVE: return &routes[ROUTE_RTE1];
    case RTE2_ACTIVE: return &routes[ROUTE_RTE2];
    case RTE1_MODIFIED:
    case RTE2_MODIFIED: return &routes[ROUTE_MOD_BACKUP];
    default: return nullptr;
  }
}

// A modification of the active route made active since the last tick, taken
// once whenever its EXEC fell: the descent's target chosen on the route before
// goes (the reset run chooses it again from the route as it now stands), so
// does what VNAV remembers of that route (AlongPathMemory), and the
// predictions owe the new route a reset run.
void TakeRouteActivation(FmcModule& m) {
  GuidanceState& g = m.guidance;
  if (m.routeActivations == g.routeActivationsSeen) return;
  g.routeActivationsSeen = m.routeActivations;
  DropDescentTarget(g, m.perfAct);
  g.alongPath.ForgetRoute();
  // Where the path of the route before was read along, and the difference
  // carried on it, measure nothing on the path built for the new route: that
  // path is joined from the altitude the aircraft stood at on the old one.
  g.alongPathRead = kAlongPathReset;
  g.carriedPathOffset = 0.0f;
  g.activationToPredict = 1;
}

// Predictions every 10 s, and at once after a change of the active route
// state, a route activation, a change of the VNAV phase or of the cruise
// altitude; a reset run after the activation of a modification, after a new
// cruise altitude or on request.
//
// A new CRZ ALT executed in flight (VNAV page or PERF INIT) changes the plan as
// much as an executed route modification: the T/C, the T/D and the path to the
// descent built for the old level are wrong from that moment, and VNAV flies
// the cruise against that T/D. Left for the next periodic run they stay on the
// pages and the map for up to 10 s.
void TriggerPredictions(FmcModule& m, RouteRecord* flown, GuidanceOutputs& out) {
  GuidanceState& g = m.guidance;
  g.firstTick = 0;
  const int32_t phase = m.fmcState.vnavPhase;
  if (phase == 0) return;
  ++g.predictionTicks;
  const int32_t state = m.fmcState.activeRouteState;
  const bool stateChanged = state != g.lastRouteState;
  const bool activated = g.activationToPredict != 0;
  const int32_t cruiseAltitude = m.perfAct.cruiseAltitude;
  const bool levelChanged = g.lastCruiseAltitude != 0 && cruiseAltitude != g.lastCruiseAltitude;
  if (g.predictionTicks % kPredictionPeriodTicks == 0 || stateChanged || activated || levelChanged ||
      phase != g.lastVnavPhase) {
    int32_t reset = activated || levelChanged ? 1 : 0;
    if (out.vnavRecalcRequest != 0) {
      reset = 1;
      out.vnavRecalcRequest = 0;
    }
    if (stateChanged || activated || levelChanged) g.predictionTicks = -1;
    g.lastCruiseAltitude = cruiseAltitude;
    ComputeRoutePredictions(m, flown, reset, out);
    g.activationToPredict = 0;
    if (stateChanged) {
      const bool first = state == RTE1_ACTIVE || state == RTE1_MODIFIED;
      const bool second = state == RTE2_ACTIVE || state == RTE2_MODIFIED;
      if (first || second) {
        ClearPredictedSpeedAltitudes(m.Route(first ? ROUTE_RTE2 : ROUTE_RTE1));
        ClearPredictedSpeedAltitudes(m.Route(ROUTE_MOD_BACKUP));
      }
      g.lastRouteState = state;
    }
  }
  g.lastVnavPhase = phase;
}

}  // namespace

GuidanceOutputs RunGuidanceTick(FmcModule& m, const GuidanceTickInputs& in, const GuidanceOutputs& published) {
  GuidanceOutputs out = published;
  if (m.systems == nullptr) return out;
  if (m.systems->slewActive != 0 || (m.services != nullptr && m.services->notReady != 0)) return out;
  if (in.latDeg == 0.0 && in.lonDeg == 0.0) return out;
  RefreshAircraft(m.guidance, m.fmcState, in);
  UpdateWindAndTrack(m, in.wind);
  if (m.autoflight == nullptr || m.fmcPointers == nullptr) return out;
  WatchLnavArming(m.guidance, *m.autoflight, ScratchpadLineOf(m), out);
  TakeRouteActivation(m);
  RouteRecord* flown = nullptr;
  const int32_t state = m.fmcState.activeRouteState;
  if (state == ROUTE_STATE_NONE) {
    out.lnavStatus = LNAV_STATUS_NO_ROUTE;
    out.lnavValid = 0;
    m.guidance.passedLeg.legNumber = 0;
    m.guidance.turnedFix.legNumber = 0;
    m.guidance.holdBank = 0.0f;
  } else {
    out.lnavStatus = LNAV_STATUS_STEER;
    flown = FlownRoute(m.routes, state);
    if (flown == nullptr) return out;
    LnavParts lnav = LnavPartsOf(m);
    if (!FlyLateralGuidance(lnav, *flown, out)) {
      // Where the route runs out ahead VNAV must not leave its last commands
      // in force: it takes the aircraft over (the other early ends of the
      // tick keep the outputs of the tick before).
      if (RouteRunsOutAhead(FindLeg(flown->legs, 1))) FlyVerticalGuidance(VnavPartsOf(m), flown, out);
      return out;
    }
  }
  // A route the predictions have not yet measured is measured before VNAV
  // reads it. Made active since the last tick, it has its path built: read
  // along the new route, the path of the route before is no path at all (its
  // end of descent may be gone from the route). Flown from another record (a
  // modification begun or erased: meanwhile the backup is flown), it has its
  // turns measured: no table yet holds its legs, and a distance to go with no
  // turn cut off is the path read miles back. Either way VNAV would publish a
  // deviation and targets belonging to no path.
  const bool unmeasured = m.fmcState.vnavPhase != 0 && (m.guidance.activationToPredict != 0 ||
                                                        m.fmcState.activeRouteState != m.guidance.lastRouteState);
  if (unmeasured) TriggerPredictions(m, flown, out);
  FlyVerticalGuidance(VnavPartsOf(m), flown, out);
  if (!unmeasured) TriggerPredictions(m, flown, out);
  return out;
}
