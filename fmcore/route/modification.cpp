/*
 * Runs the life of a route modification and the action of EXEC: the first edit copies the flown
 * route into a backup, and the edits then go into the route itself. EXEC drops the backup and
 * keeps the route, while erasing, or showing a page that does not keep the modification, moves the
 * backup back. pendingExec names the one change EXEC would act on, so a VNAV change or an
 * activation can displace a route modification, which gets EXEC back if its route is still
 * modified. modBackupValid, activeRouteState and pendingExec describe one state and have to change
 * together.
 */
#include "fmcore/route/modification.h"

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_enums.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/modification_altn_mode.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

int32_t ModifiedRouteNumber(const FmcStateRecord& s) {
  if (s.activeRouteState == RTE1_MODIFIED) return 1;
  if (s.activeRouteState == RTE2_MODIFIED) return 2;
  return 0;
}

// A VNAV modification or an activation that had taken EXEC over from a route
// modification hands it back when it ends, so a MOD route is never left without
// its EXEC.
void ReturnExecToRouteModification(FmcModule& m) {
  FmcStateRecord& s = m.fmcState;
  const int32_t n = ModifiedRouteNumber(s);
  // Callers clear their own request first; EXEC held by something else is left alone.
  if (s.pendingExec == EXEC_NONE && n != 0 && s.modBackupValid == 1)
    s.pendingExec = n == 1 ? EXEC_MOD_RTE1 : EXEC_MOD_RTE2;
}

// Route n becomes the backup again, taking over its leg list.
void RestoreFromBackup(RouteRecord& route, RouteRecord& backup) {
  // Has to come before the assignment, which overwrites the pointer to the route's old legs.
  ClearRoute(route);
  route = backup;
  // Both records now point to the same list; without this a later ClearRoute of the backup would
  // reach the route's legs.
  backup.legs = nullptr;
  backup.legCount = 0;
}

// What ACTIVATE asked of route n still holds: it is not the flown route and has
// legs. An edit since (a new origin, a deleted company route) may have emptied it.
bool RouteCanBeActivated(const FmcStateRecord& s, RouteSlots& routes, int32_t n) {
  return !IsRouteActive(s, n) && RouteHasLegs(NumberedRoute(routes, n));
}

bool ActivationPending(const FmcStateRecord& s) {
  return s.pendingExec == EXEC_ACTIVATE_RTE1 || s.pendingExec == EXEC_ACTIVATE_RTE2;
}

// The pending activation ends as if ACTIVATE had been refused.
void WithdrawActivation(FmcModule& m) {
  m.fmcState.pendingExec = EXEC_NONE;
  m.keys.execLit = 0;
  ReturnExecToRouteModification(m);
}

void ActivateRoute(FmcModule& m, int32_t n) {
  FmcStateRecord& s = m.fmcState;
  RouteRecord& route = NumberedRoute(m.routes, n);
  if (RouteLeg* first = FindLeg(route.legs, 1)) first->activeFlag = 1;
  route.fromLeg.legNumber = 0;
  s.activeRouteState = n;
  PrepareArrivalIlsTune(route, m.navRadio, n);
  if (s.modBackupValid == 1) ClearRoute(m.Route(ROUTE_MOD_BACKUP));
  s.modBackupValid = 0;
  s.pendingExec = EXEC_NONE;
  m.XnavLeg.legNumber = 0;
  route.legsChanged = 0;
  route.interceptCourse = COURSE_NONE;
}

void ExecuteRouteModification(FmcModule& m, int32_t n) {
  FmcStateRecord& s = m.fmcState;
  RouteRecord& route = NumberedRoute(m.routes, n);
  // The direct-to work route replaces the route before the steps below read its runway, course and
  // legs.
  if (s.abeamPointsMade) CopyRoute(m.Route(ROUTE_DIRECT_TO_WORK), route);
  s.activeRouteState = ActiveStateOf(n);
  // A value of 3 or 4 comes down to 1 or 2 here, because PrepareArrivalIlsTune returns early for a
  // runway without an ILS and would leave it.
  if (m.navRadio.ilsRoute > 2) m.navRadio.ilsRoute -= 2;
  if (s.modBackupValid == 1) ClearRoute(m.Route(ROUTE_MOD_BACKUP));
  s.modBackupValid = 0;
  // A course without the interceptEntered flag goes. The flag is reset below, so a kept course
  // lasts until the next route modification is executed unless the flag is set again.
  if (route.interceptCourse != COURSE_NONE && s.interceptEntered == 0) route.interceptCourse = COURSE_NONE;
  PrepareArrivalIlsTune(route, m.navRadio, n);
  if (!RouteHasLegs(route)) s.activeRouteState = ROUTE_STATE_NONE;
  s.pendingExec = EXEC_NONE;
  s.interceptEntered = 0;
  ++m.routeActivations;
  if (m.alternates.altnMode == ALTN_DIVERT_MOD) {
    if (m.autoflight) m.autoflight->divertExecuted = 1;
    m.alternates.altnMode = ALTN_DIVERT_ACT;
  }
}

}  // namespace

bool IsRouteActive(const FmcStateRecord& state, int32_t n) {
  // The range test matters: with no route flown RouteOfState gives 0, which n = 0 would match.
  return (n == 1 || n == 2) && RouteOfState(state.activeRouteState) == n;
}

RouteRecord& NumberedRoute(RouteSlots& routes, int32_t n) { return routes[n == 2 ? ROUTE_RTE2 : ROUTE_RTE1]; }
const RouteRecord& NumberedRoute(const RouteSlots& routes, int32_t n) {
  return routes[n == 2 ? ROUTE_RTE2 : ROUTE_RTE1];
}

void StartRouteModification(RouteRecord& route, RouteRecord& backup, FmcStateRecord& state) {
  // Only the first edit makes the backup, so erasing goes back to the route as flown, however many
  // edits follow.
  if (state.modBackupValid == 0) {
    state.modBackupValid = 1;
    CopyRoute(route, backup);
    // Read before activeRouteState changes: after the next line it is no longer RTE1_ACTIVE, and
    // route 1 would get route 2's EXEC.
    state.pendingExec = state.activeRouteState == RTE1_ACTIVE ? EXEC_MOD_RTE1 : EXEC_MOD_RTE2;
    state.activeRouteState = ModifiedStateOf(RouteOfState(state.activeRouteState));
  } else if (IsModifiedState(state.activeRouteState)) {
    // A later edit only takes EXEC back, in case another request holds it.
    state.pendingExec = state.activeRouteState == RTE1_MODIFIED ? EXEC_MOD_RTE1 : EXEC_MOD_RTE2;
  }
}

int32_t StartModificationIfActive(FmcStateRecord& s, RouteSlots& routes, int32_t n) {
  if (!IsRouteActive(s, n)) return 0;
  // Read first, because starting sets the flag; the result is 1 only when this call made the
  // backup.
  const int32_t wasHeld = s.modBackupValid;
  StartRouteModification(NumberedRoute(routes, n), routes[ROUTE_MOD_BACKUP], s);
  return wasHeld ? 0 : 1;
}

void WithdrawRouteModification(FmcModule& m, int32_t n) {
  FmcStateRecord& s = m.fmcState;
  if (s.activeRouteState != ModifiedStateOf(n)) return;
  // Unlike an erase, this drops the backup and keeps the route with its edits.
  ClearRoute(m.Route(ROUTE_MOD_BACKUP));
  s.modBackupValid = 0;
  s.activeRouteState = ActiveStateOf(n);
  s.pendingExec = EXEC_NONE;
  m.keys.execLit = 0;
}

void ExecuteModification(FmcModule& m) {
  FmcStateRecord& s = m.fmcState;
  m.keys.execLit = 0;
  switch (s.pendingExec) {
    case EXEC_PERF_MOD:
      s.pendingExec = EXEC_NONE;
      m.perfAct = m.perfMod;
      s.perfModPending = 0;
      ReturnExecToRouteModification(m);
      break;
    case EXEC_ACTIVATE_RTE1:
    case EXEC_ACTIVATE_RTE2:
      // pendingExec doubles as the route number here and, less 2, for the modifications: 4 is
      // route 2.
      if (RouteCanBeActivated(s, m.routes, s.pendingExec)) ActivateRoute(m, s.pendingExec);
      else WithdrawActivation(m);
      break;
    case EXEC_MOD_RTE1:
    case EXEC_MOD_RTE2: ExecuteRouteModification(m, s.pendingExec - 2); break;
    default: break;
  }
}

void EraseRouteModification(FmcModule& m, int32_t n) {
  FmcStateRecord& s = m.fmcState;
  if (s.activeRouteState != ModifiedStateOf(n)) return;
  s.pendingExec = EXEC_NONE;
  s.activeRouteState = ActiveStateOf(n);
  RestoreFromBackup(NumberedRoute(m.routes, n), m.Route(ROUTE_MOD_BACKUP));
  s.modBackupValid = 0;
  m.keys.execLit = 0;
  EndDivertModification(m.alternates);
}

void EndPerfModification(FmcModule& m) {
  FmcStateRecord& s = m.fmcState;
  s.perfModPending = 0;
  if (s.pendingExec == EXEC_PERF_MOD) s.pendingExec = EXEC_NONE;
  m.keys.execLit = 0;
  ReturnExecToRouteModification(m);
}

void RequestRouteActivation(FmcStateRecord& state, RouteSlots& routes, int32_t n) {
  if (!RouteCanBeActivated(state, routes, n)) return;
  state.pendingExec = n == 2 ? EXEC_ACTIVATE_RTE2 : EXEC_ACTIVATE_RTE1;
}

void UpdateModState(FmcModule& m, const ShownPage& page) {
  FmcStateRecord& s = m.fmcState;
  if (page.choosingWaypoint) return;
  // The order counts: ending the VNAV change or the activation can hand EXEC back to a route
  // modification, which the last test then checks in the same call.
  if (s.pendingExec == EXEC_PERF_MOD && !page.showsVnav && s.perfModPending) EndPerfModification(m);
  if (ActivationPending(s) &&
      (!page.KeepsActivation(s.pendingExec) || !RouteCanBeActivated(s, m.routes, s.pendingExec)))
    WithdrawActivation(m);
  if (s.pendingExec == EXEC_MOD_RTE1 || s.pendingExec == EXEC_MOD_RTE2) {
    const int32_t n = s.pendingExec - 2;
    if (page.KeepsModification(n)) return;
    s.pendingExec = EXEC_NONE;
    RestoreFromBackup(NumberedRoute(m.routes, n), m.Route(ROUTE_MOD_BACKUP));
    s.modBackupValid = 0;
    s.activeRouteState = ActiveStateOf(n);
    m.keys.execLit = 0;
    EndDivertModification(m.alternates);
  }
}

void PrepareArrivalIlsTune(const RouteRecord& route, NavRadioRecord& radio, int32_t n) {
  const AirportRunwayRecord& runway = route.destRunway;
  // Without a runway or an ILS frequency the radio keeps its earlier tuning request.
  if (runway.runwayLength == 0 || runway.ilsFrequency == 0.0f) return;
  radio.ilsRoute = n;
  radio.ilsFrequency = runway.ilsFrequency;
  radio.ilsCourse = runway.ilsCourse;
  radio.ilsTuneState = 1;
}

void ClearPredictedSpeedAltitudes(RouteRecord& route) {
  for (RouteLeg* leg = FirstLeg(route.legs); leg != nullptr; leg = leg->next) {
    if (AltitudeIsPredicted(leg->constraintFlags)) leg->altitude = 0;
    if (SpeedIsPredicted(leg->constraintFlags)) leg->speed = 0;
  }
}
