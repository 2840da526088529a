/*
 * Brings the runway-dependent legs of a SID or STAR into line after a runway change. Each check
 * asks the procedures library which runways the procedure serves: for "All" the legs stay, for a
 * list that holds the runway the old part is taken out and a new one loaded, and otherwise the
 * procedure goes from both route and state. New legs arrive in a local work route, which is either
 * linked into the route or freed. The old part has to go before the new one is loaded, or both
 * would stand in the route.
 */
#include "fmcore/route/procedures/runway_parts.h"

#include <cstdio>
#include <cstring>

#include "common/fmc/fixed_text.h"
#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_enums.h"
#include "common/procedures/proclib_interface.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/procedures/procedure_lists.h"
#include "fmcore/nav/procedures/proclib_queries.h"
#include "fmcore/route/leg_editing/comma_list.h"
#include "fmcore/route/leg_editing/leg_creation.h"
#include "fmcore/route/leg_editing/leg_queries.h"
#include "fmcore/route/procedures/procedure_legs.h"
#include "fmcore/route/procedures/procedure_removal.h"

namespace {

// Leaves route.legs where it points, unlike RenumberRouteLegs, which also moves it to leg 1.
void Renumber(RouteRecord& route) {
  int16_t number = 1;
  int32_t count = 0;
  for (RouteLeg* leg = FirstLeg(route.legs); leg != nullptr; leg = leg->next, ++count) leg->legNumber = number++;
  route.legCount = count;
}

void FreeWorkLegs(RouteRecord& work) { ClearRoute(work); }

// The route stays active only while it has legs.
void DropEmptiedActiveRoute(RouteRecord& route, RouteRecord& backup, FmcStateRecord& state, int32_t active) {
  if (active == 0 || route.legs != nullptr) return;
  state.activeRouteState = ROUTE_STATE_NONE;
  state.interceptEntered = 0;
  // The flag is tested before it is reset below, else the backup would not be cleared.
  if (state.modBackupValid == 1) ClearRoute(backup);
  state.modBackupValid = 0;
  route.interceptCourse = COURSE_NONE;
  state.pendingExec = 0;
}

}  // namespace

int32_t LoadStarRunwayTransition(GetXmlFileInfoProc proclib, RouteRecord& route) {
  char runway[8];
  if (route.starName[0] == '\0' || RouteRunwayIdent(route, runway) == nullptr) return NO_PROCEDURE_MESSAGE;
  char star[16], destination[8];
  fixedtext::Copy(star, route.starName, sizeof route.starName);
  fixedtext::Copy(destination, route.destination, 4);
  RouteRecord work{};
  LoadTransitionLegs(proclib, work, destination, star, runway, 0, TRANSITION_STAR_RUNWAY);
  if (work.legs == nullptr) return NO_PROCEDURE_MESSAGE;
  // From here to the linking, each early return has to free the work legs, which the route does
  // not own yet.
  const int32_t starLeg = FindLastLegByKind(route, LEG_STAR);
  if (starLeg < 1) {
    FreeWorkLegs(work);
    return NO_PROCEDURE_MESSAGE;
  }
  if (!RouteHasRoomFor(route, work.legCount)) {
    FreeWorkLegs(work);
    return PROCEDURE_ROUTE_FULL;
  }
  RouteLeg* after = FindLeg(route.legs, static_cast<int16_t>(starLeg));
  RouteLeg* first = FirstLeg(work.legs);
  RouteLeg* last = first;
  while (last->next != nullptr) last = last->next;
  // The part's tail is tied to the leg behind the STAR before after->next is overwritten. With the
  // last STAR leg at 6 and a part of 3, the part becomes 7 to 9 and the old leg 7 becomes 10.
  last->next = after->next;
  if (after->next != nullptr) after->next->prev = last;
  after->next = first;
  first->prev = after;
  work.legs = nullptr;
  work.legCount = 0;
  Renumber(route);
  return NO_PROCEDURE_MESSAGE;
}

int32_t InsertSidRunwayLegs(GetXmlFileInfoProc proclib, RouteRecord& route) {
  if (route.sidName[0] == '\0' || route.departureRunway[0] == '\0') return 0;
  char sid[16], origin[8], runway[8];
  fixedtext::Copy(sid, route.sidName, sizeof route.sidName);
  fixedtext::Copy(origin, route.origin, 4);
  // The ident is taken from the third character on, at most five characters.
  fixedtext::Copy(runway, route.departureRunway + 2, 5);
  RouteRecord work{};
  LoadTransitionLegs(proclib, work, origin, sid, runway, 0, TRANSITION_SID_RUNWAY);
  if (work.legs == nullptr) return 0;
  // The part only goes in front of existing legs; for an empty route it is freed and the answer is
  // 0.
  if (route.legs == nullptr) {
    FreeWorkLegs(work);
    return 0;
  }
  if (!RouteHasRoomFor(route, work.legCount)) {
    FreeWorkLegs(work);
    return -1;
  }
  const int32_t added = work.legCount;
  RouteLeg* first = FirstLeg(route.legs);
  RouteLeg* last = work.legs;
  while (last->next != nullptr) last = last->next;
  last->next = first;
  first->prev = last;
  work.legs = nullptr;
  work.legCount = 0;
  Renumber(route);
  return added;
}

int32_t CheckSidAgainstRunway(GetXmlFileInfoProc proclib, int32_t& offsetPathDirty, RouteRecord& route,
                              RouteRecord& backup, FmcStateRecord& state, int32_t active) {
  if (route.sidName[0] == '\0' || !ProclibAvailable(proclib)) return NO_PROCEDURE_MESSAGE;
  char sid[16], origin[8], runway[8];
  fixedtext::Copy(sid, route.sidName, sizeof route.sidName);
  fixedtext::Copy(origin, route.origin, 4);
  fixedtext::Copy(runway, route.departureRunway + 2, 5);
  char served[PROCLIB_TEXT_BYTES];
  QueryRunwayText(proclib, PROCLIB_SID_RUNWAYS, origin, sid, served);
  int32_t message = NO_PROCEDURE_MESSAGE;
  if (std::strcmp(served, "All") != 0) {
    if (IsInCommaList(runway, served)) {
      RemoveSidRunwayLegs(route);
      // The insertion answers a count or -1, so only a negative result becomes a message. The old
      // part is already out at this point, so a refused insertion leaves the SID without a runway
      // part.
      if (InsertSidRunwayLegs(proclib, route) < 0) message = PROCEDURE_ROUTE_FULL;
    } else {
      route.sidName[0] = '\0';
      state.sidTransition[0] = '\0';
      state.sidSelected = 0;
      RemoveSidLegs(route);
      // Removing the SID may have taken the route's last legs, which ends an active route.
      DropEmptiedActiveRoute(route, backup, state, active);
    }
  }
  RecomputeLegGeometry(route, offsetPathDirty);
  return message;
}

int32_t CheckStarAgainstRunway(GetXmlFileInfoProc proclib, int32_t& offsetPathDirty, RouteRecord& route,
                               RouteRecord& backup, FmcStateRecord& state, int32_t active) {
  if (route.starName[0] == '\0' || !ProclibAvailable(proclib)) return NO_PROCEDURE_MESSAGE;
  char star[16], destination[8], runway[8];
  fixedtext::Copy(star, route.starName, sizeof route.starName);
  fixedtext::Copy(destination, route.destination, 4);
  RouteRunwayIdent(route, runway);
  char served[PROCLIB_TEXT_BYTES];
  QueryRunwayText(proclib, PROCLIB_STAR_RUNWAYS, destination, star, served);
  int32_t message = NO_PROCEDURE_MESSAGE;
  if (std::strcmp(served, "All") != 0) {
    if (IsInCommaList(runway, served)) {
      TakeOutStarRunwayPart(route, active != 0);
      // This loader answers a message id itself, so its result is passed on unchanged, unlike the
      // SID's leg count.
      message = LoadStarRunwayTransition(proclib, route);
    } else {
      route.starName[0] = '\0';
      state.starTransition[0] = '\0';
      state.starSelected = 0;
      TakeOutStar(route, active != 0);
      DropEmptiedActiveRoute(route, backup, state, active);
    }
  }
  RecomputeLegGeometry(route, offsetPathDirty);
  return message;
}
