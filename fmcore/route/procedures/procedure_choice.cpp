/*
 * Snapshots the numbered route, the FMC state and the nav radio on construction, so that a choice
 * can be undone after its legs have changed. The caller starts the modification before its first
 * change, then either finishes the active route or refuses.
 */
#include "fmcore/route/procedures/procedure_choice.h"

#include "fmcore/nav/leg_list.h"
#include "fmcore/route/entry_scratchpad.h"
#include "fmcore/route/modification.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/scratchpad_messages.h"

ProcedureChoice::ProcedureChoice(FmcModule& m, int32_t routeNumber)
    : m_(m),
      number_(routeNumber),
      route_(NumberedRoute(m.routes, routeNumber)),
      active_(IsRouteActive(m.fmcState, routeNumber)),
      stateBefore_(m.fmcState),
      radioBefore_(m.navRadio) {
  CopyRoute(route_, before_);
}

ProcedureChoice::~ProcedureChoice() { ClearRoute(before_); }

void ProcedureChoice::StartModification() {
  if (active_ && StartModificationIfActive(m_.fmcState, m_.routes, number_) == 1) started_ = true;
}

void ProcedureChoice::FinishActiveRoute() {
  if (!active_) return;
  m_.offsetPathDirty = 1;
  route_.legs = FirstLeg(route_.legs);
  if (route_.legs != nullptr) route_.legs->activeFlag = 1;
}

EntryResult ProcedureChoice::RefuseRouteFull() {
  ClearRoute(route_);
  // The route takes over the snapshot's legs here, so before_ gives up its pointer and count;
  // otherwise the destructor would clear the list the route now uses.
  route_ = before_;
  before_.legs = nullptr;
  before_.legCount = 0;
  if (started_) WithdrawRouteModification(m_, number_);
  m_.fmcState = stateBefore_;
  m_.navRadio = radioBefore_;
  return EntryResult::Refused(MSG_ROUTE_FULL);
}
