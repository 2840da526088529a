/*
 * Puts a choice from the ARRIVALS page into the route shown. OnArrivalsKey sends the left keys to
 * the STAR column and splits the right keys by s.approachSelection: 0 lists approaches and
 * runways, 1 offers transitions of the chosen approach, 2 takes a runway extension. A choice of
 * approach or runway first starts the modification, then replaces the old approach legs and
 * recomputes the geometry; a route without room ends in RefuseRouteFull. After a successful choice
 * the lists are freed, so that the page loads those for the new selection.
 */
#include "fmcore/route/procedures/arrival_selection.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/fmc/fixed_text.h"
#include "common/fmc/route_enums.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/navdb/database_queries.h"
#include "fmcore/nav/procedures/procedure_lists.h"
#include "fmcore/route/entry_parsing/entry_checks.h"
#include "fmcore/route/entry_scratchpad.h"
#include "fmcore/route/leg_editing/runway_legs.h"
#include "fmcore/route/leg_editing/leg_queries.h"
#include "fmcore/route/leg_entries/model_variation.h"
#include "fmcore/route/procedures/dep_arr_page_lists.h"
#include "fmcore/route/procedures/list_choices.h"
#include "fmcore/route/procedures/procedure_choice.h"
#include "fmcore/route/procedures/procedure_removal.h"
#include "fmcore/route/procedures/runway_parts.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

// Negative, so the pendingDistance <= 0 test in EnterRunwayExtension reads it as no extension.
constexpr float kNoExtension = -1.0f;

// The route's destination becomes the page's airport.
void TakePageAirportAsDestination(FmcModule& m, RouteRecord& route) {
  const FmcStateRecord& s = m.fmcState;
  // An unchanged destination keeps its stored position and elevation.
  if (std::strncmp(route.destination, s.depArrAirport, 4) == 0) return;
  fixedtext::Copy(route.destination, s.depArrAirport, 4);
  char airport[8];
  PageAirport(s, airport);
  if (const AirportRunwayRecord* first = FindAirport(m.navDb, airport)) {
    route.destLat = first->lat;
    route.destLon = first->lon;
    route.destElevation = first->elevation;
  }
}

// A bare runway: its leg at the route's end with an AT constraint at the
// runway's elevation. False when the route has no room for it.
bool ChooseBareRunway(FmcModule& m, ProcedureChoice& choice, const ProcedureListNode& entry) {
  FmcStateRecord& s = m.fmcState;
  RouteRecord& route = choice.route();
  std::memset(route.approachName, 0, sizeof route.approachName);
  // The old approach must be out before AppendLeg, or the runway leg would follow its legs.
  TakeOutApproach(route, choice.active());
  char airport[8], ident[4];
  PageAirport(s, airport);
  fixedtext::Copy(ident, entry.name, 3);
  AirportRunwayRecord rec{};
  if (const AirportRunwayRecord* found = FindRunway(m.navDb, airport, ident)) rec = *found;
  char name[8];
  std::snprintf(name, sizeof name, "RW%-.3s", ident);
  RouteLeg* leg = AppendLeg(route, rec.lat, rec.lon, 0.0f, name);
  if (leg == nullptr) return false;
  leg->legKind = LEG_RUNWAY;
  leg->altitude = rec.elevation;
  leg->constraintFlags &= 0xFFFF0000u;
  // A route that is not active must not retune the radio, and an ilsTuneState of 0 keeps the ILS
  // fields as they are.
  if (rec.ilsFrequency != 0.0f && m.navRadio.ilsTuneState != 0 && choice.active()) {
    m.navRadio.ilsFrequency = rec.ilsFrequency;
    m.navRadio.ilsCourse = rec.ilsCourse;
    m.navRadio.ilsTuneState = 1;
    m.navRadio.ilsRoute = s.activeRouteState;
  }
  // EnterRunwayExtension later projects the centreline from this copy, so it must match the leg
  // just placed.
  route.destRunway = rec;
  RecomputeLegGeometry(route, m.offsetPathDirty);
  s.pendingDistance = kNoExtension;
  // 2 makes OnArrivalsKey hand 3R to EnterRunwayExtension.
  s.approachSelection = 2;
  return CheckStarAgainstRunway(m.getXmlFileInfoEntry, m.offsetPathDirty, route, m.Route(ROUTE_MOD_BACKUP), s,
                                choice.active() ? 1 : 0) != PROCEDURE_ROUTE_FULL;
}

// An approach: false when the route has no room for it.
bool ChooseApproach(FmcModule& m, ProcedureChoice& choice, const ProcedureListNode& entry, bool* loaded) {
  FmcStateRecord& s = m.fmcState;
  RouteRecord& route = choice.route();
  TakeOutApproach(route, choice.active());
  std::memset(route.approachName, 0, sizeof route.approachName);
  // PutProcedure gets no name argument, so the route must carry the new one before the call.
  fixedtext::Copy(route.approachName, entry.name, sizeof entry.name);
  char airport[8];
  PageAirport(s, airport);
  if (!PutProcedure(m, kApproachKind, route, airport, loaded)) return false;
  // Nothing loaded still counts as fitting: approachSelection stays as it was and the caller
  // leaves the page lists alone.
  if (!*loaded) return true;
  if (CheckStarAgainstRunway(m.getXmlFileInfoEntry, m.offsetPathDirty, route, m.Route(ROUTE_MOD_BACKUP), s,
                             choice.active() ? 1 : 0) == PROCEDURE_ROUTE_FULL)
    return false;
  RecomputeLegGeometry(route, m.offsetPathDirty);
  s.approachSelection = 1;
  s.arrPage = 1;
  return true;
}

EntryResult ChooseApproachOrRunway(FmcModule& m, int32_t routeNumber, int32_t n) {
  FmcStateRecord& s = m.fmcState;
  if (n > s.arrRightCount) return EntryResult::Stay();
  const ProcedureListNode* listed = ProcedureListItem(m.pageLists.approachList, n);
  if (listed == nullptr) return EntryResult::Stay();
  // Taken by value, so the choice does not depend on the list, which is freed below.
  const ProcedureListNode entry = *listed;
  // An entry with selected 0 is a runway, except the RUNWAYS row, which cannot be chosen.
  if (entry.selected == 0 && std::strncmp(entry.name, "RUNWAYS", sizeof entry.name) == 0) return EntryResult::Stay();
  ProcedureChoice choice(m, routeNumber);
  RouteRecord& route = choice.route();
  // Must precede the destination change, so that ERASE brings back the old destination along with
  // the legs.
  choice.StartModification();
  TakePageAirportAsDestination(m, route);
  bool loaded = true;
  const bool fits = entry.selected == 0 ? ChooseBareRunway(m, choice, entry) : ChooseApproach(m, choice, entry, &loaded);
  if (!fits) return choice.RefuseRouteFull();
  if (!loaded) return EntryResult::Stay();
  FreeArrivalLists(m.pageLists);
  choice.FinishActiveRoute();
  return EntryResult::Stay();
}

// RWY EXT on 3R after a bare runway: a point d nm out on the extended centreline.
EntryResult EnterRunwayExtension(FmcModule& m, int32_t routeNumber) {
  FmcStateRecord& s = m.fmcState;
  const EntryScratchpad sp = ModuleScratchpad(m);
  if (s.messageShown) return EntryResult::Stay();
  if (sp.Empty()) {
    if (s.pendingDistance <= 0.0f) return EntryResult::Stay();
    return CopiedDownFormatted("%-3.1f", static_cast<double>(s.pendingDistance));
  }
  ProcedureChoice choice(m, routeNumber);
  RouteRecord& route = choice.route();
  if (sp.IsDelete()) {
    choice.StartModification();
    RemovePlaceholderLeg(route);
    RecomputeLegGeometry(route, m.offsetPathDirty);
    s.pendingDistance = kNoExtension;
    return EntryResult::Accepted();
  }
  const std::string entry(sp.View());
  // Text in another form becomes 0, which the range test refuses: 5.2 passes, 5.25 has two
  // decimals and does not.
  const double d = IsDecimalEntry(entry.c_str()) ? std::atof(entry.c_str()) : 0.0;
  if (d < 1.0 || d > 25.0 || HasRunwayLeg(route) == 0) return EntryResult::Refused(MSG_INVALID_ENTRY);
  const AirportRunwayRecord& runway = route.destRunway;
  // The reverse of the runway heading, corrected by the variation: 340 + 180 + 15 = 535, brought
  // back to 175.
  float course = static_cast<float>(runway.runwayHeading + 180.0 + ModelVariationDeg(runway.lat, runway.lon));
  if (course >= 360.0f) course -= 360.0f;
  else if (course < 0.0f) course += 360.0f;
  double lat = 0.0, lon = 0.0;
  ProjectGreatCircle(runway.lat, runway.lon, d, course, lat, lon);
  // Started after the checks, so an invalid entry leaves no modification behind.
  choice.StartModification();
  // Takes out the earlier extension, so a second distance replaces the first instead of adding a
  // point.
  RemovePlaceholderLeg(route);
  // Without room for the extension and its discontinuity nothing changes.
  if (InsertRunwayExtension(route, lat, lon) == 0) return choice.RefuseRouteFull();
  RecomputeLegGeometry(route, m.offsetPathDirty);
  s.pendingDistance = static_cast<float>(d);
  return EntryResult::Accepted();
}

}  // namespace

EntryResult OnArrivalsKey(FmcModule& m, int32_t key) {
  const int32_t page = ListKeyPage(m, kStarKind, key);
  if (page == 0) return EntryResult::Stay();
  if (key <= 5) return OnProcedureColumnKey(m, kStarKind, key, page);
  FmcStateRecord& s = m.fmcState;
  const int32_t routeNumber = s.arrivalsRouteShown;
  // Five rows a page: 2R (key 7) on page 2 is item 5 + 2 = 7.
  if (s.approachSelection == 0) return ChooseApproachOrRunway(m, routeNumber, (page - 1) * 5 + (key - 5));
  // Transitions come four to a page from 2R down: 3R (key 8) on page 2 is item 4 + 2 = 6. 1R does
  // nothing here.
  if (s.approachSelection == 1) {
    // 2R names the transition only when its legs came; 3R-5R also without.
    if (key >= 7) return ChooseTransition(m, kApproachKind, routeNumber, (page - 1) * 4 + (key - 6), key != 7);
    return EntryResult::Stay();
  }
  if (key == 8) return EnterRunwayExtension(m, routeNumber);
  return EntryResult::Stay();
}
