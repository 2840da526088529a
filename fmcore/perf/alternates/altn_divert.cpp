/*
 * Turns the flown route into a diversion by editing its legs in place once StartRouteModification
 * has been given the backup record. Mode, flown route, airport and VIA waypoint are checked before
 * that call, so those exits leave the route untouched. The route choice then decides how many legs
 * survive: all for an offset, those up to a waypoint for VIA, none otherwise. A completed divert
 * ends with new leg geometry and the airport's record copied into destRunway.
 */
#include "fmcore/perf/alternates/altn_divert.h"

#include <cstring>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/navdb/database_queries.h"
#include "fmcore/perf/alternates/altn_entries.h"
#include "fmcore/route/lateral_offset.h"
#include "fmcore/route/modification.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

// Walks the whole list, so with a repeated name the later leg wins; an empty name matches no leg.
RouteLeg* LastLegNamed(RouteRecord& route, const char* name) {
  RouteLeg* found = nullptr;
  for (RouteLeg* leg = FirstLeg(route.legs); leg != nullptr; leg = leg->next)
    if (name[0] != 0 && std::strncmp(leg->name, name, sizeof leg->name) == 0) found = leg;
  return found;
}

void SetDestination(RouteRecord& route, const AirportRunwayRecord& airport) {
  std::memset(route.destination, 0, sizeof route.destination);
  std::memcpy(route.destination, airport.icao, strnlen(airport.icao, sizeof route.destination - 1));
  route.destElevation = airport.elevation;
  route.destLat = airport.lat;
  route.destLon = airport.lon;
  // The STAR and approach belong to the old destination, so they go with it.
  std::memset(route.starName, 0, sizeof route.starName);
  std::memset(route.approachName, 0, sizeof route.approachName);
}

// The airport's leg at the end of the route, active, at field elevation.
bool AppendAirportLeg(RouteRecord& route, const AirportRunwayRecord& airport) {
  char name[8] = {};
  // Four characters at most go into a zeroed buffer, so the name is terminated even when icao
  // fills its field.
  std::memcpy(name, airport.icao, strnlen(airport.icao, 4));
  RouteLeg* leg = AppendLeg(route, airport.lat, airport.lon, 0.0f, name);
  if (leg == nullptr) return false;
  leg->activeFlag = 1;
  leg->altitude = airport.elevation;
  return true;
}

}  // namespace

void FreeAllLegs(RouteRecord& route) {
  RouteLeg* leg = route.legs;
  while (leg != nullptr) leg = UnlinkLeg(leg);
  route.legs = nullptr;
  route.legCount = 0;
}

int TruncateRouteAfterLeg(RouteRecord& route, const char* name) {
  RouteLeg* keep = LastLegNamed(route, name);
  if (keep == nullptr) return 0;
  while (keep->next != nullptr) UnlinkLeg(keep->next);
  route.legs = keep;
  // Takes legNumber as the count, which holds only while legs are numbered from 1 without gaps.
  route.legCount = keep->legNumber;
  return 1;
}

EntryResult DivertToAlternate(FmcModule& m) {
  AltnBlock& b = m.alternates;
  FmcStateRecord& s = m.fmcState;
  if (b.altnMode == ALTN_DIVERT_MOD || b.altnMode == ALTN_DIVERT_ACT) return EntryResult::Stay();
  if (!IsRouteFlown(s.activeRouteState)) return EntryResult::Stay();
  const int32_t n = AltnRouteNumber(m.fmcState);
  RouteRecord& route = NumberedRoute(m.routes, n);
  const AltnRecord& altn = b.altn[b.selectedAltn >= 0 && b.selectedAltn < ALTN_COUNT ? b.selectedAltn : 0];
  const AirportRunwayRecord* airport = FindAirport(m.navDb, altn.icao);
  // No airport to divert to: nothing to modify.
  if (airport == nullptr) return EntryResult::Stay();
  // A VIA waypoint the route no longer holds would leave the legs running to the
  // old destination.
  if (altn.routeChoice == ALTN_VIA && LastLegNamed(route, altn.startLeg.name) == nullptr)
    return EntryResult::Refused(MSG_INVALID_ENTRY);
  const int32_t modeBefore = b.altnMode;
  // Must be read before StartRouteModification: on a full route only a modification opened by this
  // call may be withdrawn, one already open has to survive.
  const bool started = s.modBackupValid == 0;
  StartRouteModification(route, m.Route(ROUTE_MOD_BACKUP), s);
  b.recomputeAltn = 1;
  b.altnMode = ALTN_DIVERT_MOD;
  switch (altn.routeChoice) {
    case ALTN_OFFSET:
      if (route.legCount >= MAX_ROUTE_LEGS) {
        if (started) WithdrawRouteModification(m, n);
        b.altnMode = modeBefore;
        return EntryResult::Refused(MSG_ROUTE_FULL);
      }
      AppendAirportLeg(route, *airport);
      SetDestination(route, *airport);
      route.offset = altn.offset;
      RecomputeLegGeometry(route, m.offsetPathDirty);
      ComputeOffsetPath(route, nullptr, s.fmcLat, s.fmcLon, s.courseToActive);
      // A raw copy of destRunway's size, so both records must share their layout over that length.
      std::memcpy(&route.destRunway, airport, sizeof route.destRunway);
      return EntryResult::Stay();
    case ALTN_VIA:
      if (RouteHasLegs(route)) TruncateRouteAfterLeg(route, altn.startLeg.name);
      SetDestination(route, *airport);
      break;
    default:
      // The direct case: the airport becomes the only leg, and the SID name goes because none of
      // its legs remain.
      FreeAllLegs(route);
      AppendAirportLeg(route, *airport);
      SetDestination(route, *airport);
      route.legsChanged = 1;
      m.fromPointRequest = 1;
      std::memset(route.sidName, 0, sizeof route.sidName);
      break;
  }
  RecomputeLegGeometry(route, m.offsetPathDirty);
  std::memcpy(&route.destRunway, airport, sizeof route.destRunway);
  return EntryResult::Stay();
}

void EraseDivert(FmcModule& m) {
  if (IsModifiedState(m.fmcState.activeRouteState)) EraseRouteModification(m, AltnRouteNumber(m.fmcState));
  m.alternates.altnMode = ALTN_AUTO;
}
