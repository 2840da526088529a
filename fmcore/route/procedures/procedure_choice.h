// One DEP/ARR choice on RTE 1 or RTE 2 as a unit: the modification it starts on
// the active route, the finish on the active route, and the refusal that puts
// everything back when the route would pass MAX_ROUTE_LEGS (the old legs and
// procedure names, the page's choices, a modification this choice started) and
// posts ROUTE FULL.
#pragma once

#include <cstdint>

#include "common/fmc/fmc_state_record.h"
#include "common/fmc/route_record.h"
#include "common/fmc/nav_radio_record.h"
#include "fmcore/route/entry_result.h"

struct FmcModule;

class ProcedureChoice {
 public:
  ProcedureChoice(FmcModule& m, int32_t routeNumber);
  ~ProcedureChoice();
  ProcedureChoice(const ProcedureChoice&) = delete;
  ProcedureChoice& operator=(const ProcedureChoice&) = delete;

  RouteRecord& route() { return route_; }
  bool active() const { return active_; }

  // Before the first change: the active route's modification (once).
  void StartModification();
  // After a change of the active route: the offset path is recomputed and leg 1
  // is the active leg.
  void FinishActiveRoute();
  // Everything as before the key; the result posts ROUTE FULL.
  EntryResult RefuseRouteFull();

 private:
  FmcModule& m_;
  int32_t number_;
  RouteRecord& route_;
  bool active_;
  bool started_ = false;
  RouteRecord before_{};
  FmcStateRecord stateBefore_;
  NavRadioRecord radioBefore_;
};
