// Value sets of the FMC status fields.
#pragma once

#include <cstdint>

// FmcStateRecord.activeRouteState; the first edit of the active route adds 2.
enum ActiveRouteState : int32_t {
  ROUTE_STATE_NONE = 0,
  RTE1_ACTIVE = 1,
  RTE2_ACTIVE = 2,
  RTE1_MODIFIED = 3,
  RTE2_MODIFIED = 4,
};

// The route (1 or 2) that an active-route state names; 0 for none.
constexpr int32_t RouteOfState(int32_t state) {
  return state == RTE1_ACTIVE || state == RTE1_MODIFIED ? 1 : state == RTE2_ACTIVE || state == RTE2_MODIFIED ? 2 : 0;
}
// Whether a route is flown (active, modified or not).
constexpr bool IsRouteFlown(int32_t state) { return RouteOfState(state) != 0; }
// Whether the flown route has a modification pending.
constexpr bool IsModifiedState(int32_t state) { return state == RTE1_MODIFIED || state == RTE2_MODIFIED; }
// Route n (1 or 2) active, and route n with a modification.
constexpr int32_t ActiveStateOf(int32_t n) { return n == 2 ? RTE2_ACTIVE : RTE1_ACTIVE; }
constexpr int32_t ModifiedStateOf(int32_t n) { return n == 2 ? RTE2_MODIFIED : RTE1_MODIFIED; }

// FmcStateRecord.pendingExec: what EXEC does.
enum PendingExec : int32_t {
  EXEC_NONE = 0,
  EXEC_ACTIVATE_RTE1 = 1,
  EXEC_ACTIVATE_RTE2 = 2,
  EXEC_MOD_RTE1 = 3,
  EXEC_MOD_RTE2 = 4,
  EXEC_PERF_MOD = 5,  // copy perfMod over perfAct
};

// FmcStateRecord.vnavPhase; 0 until the first prediction.
enum VnavPhase : int32_t {
  VNAV_PHASE_NONE = 0,
  VNAV_CLIMB = 1,
  VNAV_CRUISE = 2,
  VNAV_DESCENT = 3,
};
