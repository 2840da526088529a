/*
 * Handles the line keys of RTE page 1, each in the same order: stay, copy the field down, delete,
 * check the text, look it up, then change the route. Refusals come before the first change, except
 * for a full route in EnterRteRunway, which restores what it saved. Changes to the active route
 * either go through StartModificationIfActive or, for a new origin or company route on the ground,
 * end its activation through Deactivate. Performance data is touched only when the route is the
 * active one.
 */
#include "fmcore/route/rte_page_entries.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "common/fmc/fixed_text.h"
#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/navdb/database_queries.h"
#include "fmcore/nav/route_files/route_file_access.h"
#include "fmcore/route/entry_parsing/entry_checks.h"
#include "fmcore/route/modification.h"
#include "fmcore/route/procedures/procedure_legs.h"
#include "fmcore/route/procedures/procedure_removal.h"
#include "fmcore/route/procedures/runway_parts.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

template <size_t N>
bool FieldEmpty(const char (&field)[N]) {
  return field[0] == '\0';
}

// The entry as a terminated copy (the scratchpad holds at most 24 characters).
std::string Entry(const EntryScratchpad& sp) { return std::string(sp.View()); }

void ClearTakeoffSpeeds(PerfRecord& perf) { perf.v1 = perf.vr = perf.v2 = perf.refV1 = perf.refVr = perf.refV2 = 0; }

// A change on the ground that leaves the active route no longer active: any
// modification goes with its backup, and the route must be activated again.
void Deactivate(FmcStateRecord& s, RouteSlots& routes) {
  if (s.modBackupValid == 1) ClearRoute(routes[ROUTE_MOD_BACKUP]);
  s.modBackupValid = 0;
  s.activeRouteState = ROUTE_STATE_NONE;
  s.pendingExec = EXEC_NONE;
}

}  // namespace

EntryResult EnterRteOriginDest(const EntryScratchpad& sp, FmcModule& m, int32_t n, RteAirportField which) {
  FmcStateRecord& s = m.fmcState;
  RouteRecord& route = NumberedRoute(m.routes, n);
  // A reference to the array keeps its size of 5, so the sizeof in the snprintf below is the
  // field's and not a pointer's.
  char(&field)[5] = which == RTE_ORIGIN ? route.origin : route.destination;
  if (s.messageShown || (sp.Empty() && FieldEmpty(field))) return EntryResult::Stay();
  if (sp.Empty()) return EntryResult::CopiedDown(field, 4);
  if (sp.IsDelete()) return EntryResult::Refused(MSG_INVALID_DELETE);
  const std::string code = Entry(sp);
  if (!IsIcaoCode(code.c_str())) return EntryResult::Refused(MSG_INVALID_ENTRY);
  const bool active = IsRouteActive(s, n);
  // A new origin clears the route and ends its activation, which is not allowed for the active
  // route in flight.
  if (which == RTE_ORIGIN && active && !s.onGround) return EntryResult::Refused(MSG_INVALID_ENTRY);
  const AirportRunwayRecord* airport = FindAirport(m.navDb, code.c_str());
  if (airport == nullptr) return EntryResult::Refused(MSG_NOT_IN_DATABASE);
  // The values are copied out here, so nothing after the route changes reads through the database
  // pointer.
  const double lat = airport->lat, lon = airport->lon;
  const int32_t elevation = airport->elevation;
  if (active) StartModificationIfActive(m.fmcState, m.routes, n);
  if (which == RTE_ORIGIN) {
    if (active) {
      std::memset(m.perfAct.takeoffRunway, 0, sizeof m.perfAct.takeoffRunway);
      m.perfAct.positionShift = POSITION_SHIFT_NONE;
      // Follows StartModificationIfActive, so a modification just started goes too and nothing is
      // left to execute.
      Deactivate(m.fmcState, m.routes);
    }
    ClearRoute(route);
  } else {
    // The arrival is taken out while the route still names its old destination; the new code is
    // written further down. The STAR and approach names go with it because they belong to the old
    // airport.
    TakeOutArrival(route, active);
    RecomputeLegGeometry(route, m.offsetPathDirty);
    std::memset(route.starName, 0, sizeof route.starName);
    std::memset(route.approachName, 0, sizeof route.approachName);
  }
  // Written after ClearRoute because the field is part of the route being cleared.
  std::snprintf(field, sizeof field, "%4s", code.c_str());
  if (which == RTE_ORIGIN) {
    // The route starts at the airport itself until a departure runway gives a better point.
    route.originLat = route.fromLat = lat;
    route.originLon = route.fromLon = lon;
    std::memset(route.departureRunway, 0, sizeof route.departureRunway);
  } else {
    route.destLat = lat;
    route.destLon = lon;
    route.destElevation = elevation;
  }
  return EntryResult::Accepted();
}

EntryResult EnterRteRunway(const EntryScratchpad& sp, FmcModule& m, int32_t n) {
  FmcStateRecord& s = m.fmcState;
  RouteRecord& route = NumberedRoute(m.routes, n);
  if (s.messageShown || (sp.Empty() && FieldEmpty(route.departureRunway))) return EntryResult::Stay();
  // The stored "RW" is left out, so "RW27L" comes down as "27L", a form that can be entered again.
  if (sp.Empty()) return EntryResult::CopiedDown(route.departureRunway + 2, sizeof route.departureRunway - 2);
  const bool active = IsRouteActive(s, n);
  if (sp.IsDelete()) {
    if (active) {
      // With no runway stored there is nothing to modify, but the takeoff runway and speeds are
      // cleared all the same.
      if (!FieldEmpty(route.departureRunway)) StartModificationIfActive(m.fmcState, m.routes, n);
      std::memset(m.perfAct.takeoffRunway, 0, sizeof m.perfAct.takeoffRunway);
      ClearTakeoffSpeeds(m.perfAct);
    }
    std::memset(&route.originRunway, 0, sizeof route.originRunway);
    std::memset(route.departureRunway, 0, sizeof route.departureRunway);
    return EntryResult::Accepted();
  }
  const std::string entry = Entry(sp);
  if (!IsRunwayEntry(entry.c_str())) return EntryResult::Refused(MSG_INVALID_ENTRY);
  // Entries of four characters or more lose the first two: "RW27L" becomes "27L" and "RW09"
  // becomes "09", while "27L" and "09" stay as typed.
  const std::string designator = (entry.size() < 4 ? entry : entry.substr(2)).substr(0, 3);
  // The zero-filled copy is terminated even if the origin fills all four characters.
  char origin[5] = {};
  std::memcpy(origin, route.origin, strnlen(route.origin, 4));
  const AirportRunwayRecord* runway = FindRunway(m.navDb, origin, designator.c_str());
  if (runway == nullptr) return EntryResult::Refused(MSG_NOT_IN_DATABASE);
  // Asked before anything changes, so a runway the SID does not serve leaves the route as it was.
  if (!SidServesRunway(m.getXmlFileInfoEntry, route, designator.c_str())) return EntryResult::Refused(MSG_RUNWAY_NA_FOR_SID);

  // The SID's runway part may grow the route: keep what it was, to put back when
  // the new part does not fit.
  RouteRecord before{};
  CopyRoute(route, before);
  const PerfRecord perfBefore = m.perfAct;
  // Remembers whether this entry opened the modification, since only then may a failure withdraw
  // it.
  const int32_t started = active ? StartModificationIfActive(m.fmcState, m.routes, n) : 0;
  std::snprintf(route.departureRunway, sizeof route.departureRunway, "RW%-.3s", designator.c_str());
  route.originRunway = *runway;
  if (active) {
    // The takeoff runway is kept without the "RW", and the speeds are cleared because they were
    // set for the earlier runway.
    fixedtext::Copy(m.perfAct.takeoffRunway, designator);
    ClearTakeoffSpeeds(m.perfAct);
  }
  // On the ground the route starts at the far end of the runway; in flight the FROM point is left
  // alone.
  if (s.onGround)
    ProjectRhumbLineMagnetic(runway->lat, runway->lon, runway->runwayLength, runway->runwayHeading, route.fromLat,
                             route.fromLon);
  // Must follow the runway assignment above, because the SID is checked against the runway the
  // route now holds.
  const int32_t message = CheckSidAgainstRunway(m.getXmlFileInfoEntry, m.offsetPathDirty, route,
                                                m.Route(ROUTE_MOD_BACKUP), s, active ? 1 : 0);
  if (message == PROCEDURE_ROUTE_FULL) {
    // The grown legs are freed first, then the plain assignment hands the saved legs back to the
    // route. The copy must not be cleared on this path, or the route would point at freed legs.
    ClearRoute(route);
    route = before;
    m.perfAct = perfBefore;
    // A modification that was already under way before this entry stays.
    if (started) WithdrawRouteModification(m, n);
    return EntryResult::Refused(MSG_ROUTE_FULL);
  }
  // On success the route keeps its new legs, and the saved copy still owns its own, so they are
  // freed here.
  ClearRoute(before);
  return EntryResult::Accepted();
}

EntryResult EnterRteFlightNumber(const EntryScratchpad& sp, FmcModule& m) {
  FmcStateRecord& s = m.fmcState;
  if (s.messageShown || (sp.Empty() && FieldEmpty(s.flightNumber))) return EntryResult::Stay();
  // One less than the field size leaves out the terminator.
  if (sp.Empty()) return EntryResult::CopiedDown(s.flightNumber, sizeof s.flightNumber - 1);
  if (sp.IsDelete()) {
    std::memset(s.flightNumber, 0, sizeof s.flightNumber);
    return EntryResult::Accepted();
  }
  const std::string entry = Entry(sp);
  if (!IsFlightNumberText(entry.c_str())) return EntryResult::Refused(MSG_INVALID_ENTRY);
  fixedtext::Copy(s.flightNumber, entry);
  return EntryResult::Accepted();
}

EntryResult EnterRteCoRoute(const EntryScratchpad& sp, FmcModule& m, int32_t n) {
  FmcStateRecord& s = m.fmcState;
  RouteRecord& route = NumberedRoute(m.routes, n);
  if (s.messageShown || (sp.Empty() && FieldEmpty(route.coRouteName))) return EntryResult::Stay();
  if (sp.Empty()) return EntryResult::CopiedDown(route.coRouteName, sizeof route.coRouteName - 1);
  const bool active = IsRouteActive(s, n);
  if (sp.IsDelete()) {
    // Deleting the company route clears the whole route, so it is refused for the active route in
    // flight.
    if (active && !s.onGround) return EntryResult::Refused(MSG_INVALID_DELETE);
    if (active) Deactivate(m.fmcState, m.routes);
    ClearRoute(route);
    return EntryResult::Accepted();
  }
  const std::string name = Entry(sp);
  if (!IsCoRouteName(name.c_str())) return EntryResult::Refused(MSG_INVALID_ENTRY);
  if (active && !s.onGround) return EntryResult::Refused(MSG_INVALID_ENTRY);
  // Ends the activation before the legs go, so the state never names an active route that has been
  // emptied.
  if (active) Deactivate(m.fmcState, m.routes);
  if (RouteHasLegs(route)) ClearRoute(route);
  else FreeRouteLegs(route);
  // Stored after the clearing above, which could otherwise take the new name with it.
  fixedtext::Copy(route.coRouteName, name);
  const RouteFileFormat format = LocateRouteFile(name.c_str());
  // A name without a file is no error: it stays in the field and no legs are loaded.
  if (format == ROUTE_FILE_NONE) return EntryResult::Accepted();
  const std::optional<ScratchpadMessage> message = ScratchpadMessageOf(
      LoadSaveRouteFile(m.navDb, m.Route(ROUTE_RTE1), m.Route(ROUTE_RTE2), s, 0, n, name.c_str(), format));
  // Done before the message is looked at, so the geometry is computed whether or not the load
  // reported a problem.
  RecomputeLegGeometry(route, m.offsetPathDirty);
  // The entry counts as accepted even then, and the message is shown after it.
  if (message) return EntryResult::AcceptedThenMessage(*message);
  return EntryResult::Accepted();
}
