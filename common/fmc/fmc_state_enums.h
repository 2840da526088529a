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
