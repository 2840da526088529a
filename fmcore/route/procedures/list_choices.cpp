/*
 * Puts a procedure or transition picked from a list into the route, with one flow for SIDs, STARs
 * and approaches. What differs between them sits in three ProcedureKind tables of member pointers
 * and functions, which the small adapters below fit to one signature. A choice runs in a fixed
 * order: check the list entry, start the modification, take the old legs out, load the new ones
 * into a work route, splice them in, then free the page's lists and recompute the geometry. A
 * route that would pass its limit ends in RefuseRouteFull at whichever step finds it.
 */
#include "fmcore/route/procedures/list_choices.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "common/fmc/fixed_text.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/procedures/procedure_lists.h"
#include "fmcore/route/procedures/dep_arr_page_lists.h"
#include "fmcore/route/procedures/procedure_choice.h"
#include "fmcore/route/procedures/procedure_legs.h"
#include "fmcore/route/procedures/procedure_removal.h"
#include "fmcore/route/procedures/procedure_splices.h"
#include "fmcore/route/procedures/runway_parts.h"
#include "fmcore/route/procedures/transition_splices.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

// A procedure name as a terminated copy of the route's field.
void NameOf(std::span<char> field, ProcedureName& out) {
  // The length is bounded by the field because a name that fills it has no terminator; the 17
  // bytes of ProcedureName leave room for one after 16 characters.
  fixedtext::Copy(out, std::string_view(field.data(), strnlen(field.data(), field.size())));
}

// At most `limit` characters of a name, never more than the field holds less its
// terminator; the rest of the field zeroed.
void SetName(std::span<char> field, const char* name, size_t limit) {
  // The whole field is zeroed before the copy so that no tail of a longer old name stays behind.
  // For that reason `name` must not point into `field`.
  const size_t n = strnlen(name, std::min(limit, field.size() - 1));
  std::memset(field.data(), 0, field.size());
  std::memcpy(field.data(), name, n);
}

std::span<char> SidName(RouteRecord& r) { return r.sidName; }
std::span<char> StarName(RouteRecord& r) { return r.starName; }
std::span<char> ApproachName(RouteRecord& r) { return r.approachName; }
std::span<char> SidTransition(FmcStateRecord& s) { return s.sidTransition; }
std::span<char> StarTransition(FmcStateRecord& s) { return s.starTransition; }
std::span<char> ApproachTransition(FmcStateRecord& s) { return s.approachTransition; }

// The unused flag is there to match the table's takeOut signature; the STAR and approach rows
// receive the active-route state through it.
void RemoveSid(RouteRecord& route, bool) { RemoveSidLegs(route); }

int32_t LoadSid(FmcModule& m, RouteRecord& work, const char* airport, const char* name) {
  return LoadSidLegs(m.getXmlFileInfoEntry, work, airport, name, 0);
}
int32_t LoadStar(FmcModule& m, RouteRecord& work, const char* airport, const char* name) {
  return LoadStarLegs(m.getXmlFileInfoEntry, work, airport, name, 0);
}
int32_t LoadApproach(FmcModule& m, RouteRecord& work, const char* airport, const char* name) {
  return LoadApproachLegs(m.navDb, m.getXmlFileInfoEntry, work, airport, name, 0);
}

// The two runway parts report failure differently: a negative result here, PROCEDURE_ROUTE_FULL
// for the STAR. Both become false for "does not fit".
bool SidRunwayPart(FmcModule& m, RouteRecord& r) { return InsertSidRunwayLegs(m.getXmlFileInfoEntry, r) >= 0; }
bool StarRunwayPart(FmcModule& m, RouteRecord& r) {
  return LoadStarRunwayTransition(m.getXmlFileInfoEntry, r) != PROCEDURE_ROUTE_FULL;
}
// An approach's runway is its last leg: no part follows.
bool NoRunwayPart(FmcModule&, RouteRecord&) { return true; }

// A SID comes from the route's origin (its transitions from the page's airport).
void RouteOrigin(FmcModule& m, char (&airport)[8]) {
  // DeparturesRoute gives null for another airport's page, so this may run only once ListKeyPage
  // has accepted route 1 or 2.
  fixedtext::Copy(airport, DeparturesRoute(m.routes, m.fmcState)->origin, 4);
}
void PageAirportOf(FmcModule& m, char (&airport)[8]) { PageAirport(m.fmcState, airport); }

bool StarAgainstRunway(FmcModule& m, RouteRecord& route, bool activeRoute) {
  return CheckStarAgainstRunway(m.getXmlFileInfoEntry, m.offsetPathDirty, route, m.Route(ROUTE_MOD_BACKUP),
                                m.fmcState, activeRoute ? 1 : 0) != PROCEDURE_ROUTE_FULL;
}
bool NothingMore(FmcModule&, RouteRecord&, bool) { return true; }

}  // namespace

// The initialisers are positional and must follow the field order of ProcedureKind. The 0 means
// that the SID count holds transitions alone once a SID is chosen.
const ProcedureKind kSidKind{
    &ProcedurePageLists::sidList, &ProcedurePageLists::sidTransitionList, &FmcStateRecord::depLeftCount, 0,
    &FmcStateRecord::sidSelected, &FmcStateRecord::depPage, &FmcStateRecord::departuresRouteShown,
    LoadDeparturesPageLists, RouteOrigin, SidName, SidTransition, RemoveSid, LoadSid, PrependSidLegs, SidRunwayPart,
    TRANSITION_SID, SpliceSidTransition, NothingMore, FreeDepartureLists};

// The arrival counts hold one row more than the transitions under a chosen
// STAR or approach.
const ProcedureKind kStarKind{&ProcedurePageLists::starList, &ProcedurePageLists::starTransitionList,
                              &FmcStateRecord::arrLeftCount, 1, &FmcStateRecord::starSelected, &FmcStateRecord::arrPage,
                              &FmcStateRecord::arrivalsRouteShown, LoadArrivalsPageLists, PageAirportOf, StarName,
                              StarTransition, TakeOutStar, LoadStar, InsertArrivalLegs, StarRunwayPart,
                              TRANSITION_STAR, SpliceStarTransition, NothingMore, FreeArrivalLists};

// An approach or its transition keeps the STAR in step with the approach's runway.
const ProcedureKind kApproachKind{&ProcedurePageLists::approachList, &ProcedurePageLists::approachTransitionList,
                                  &FmcStateRecord::arrRightCount, 1, &FmcStateRecord::approachSelection,
                                  &FmcStateRecord::arrPage, &FmcStateRecord::arrivalsRouteShown, LoadArrivalsPageLists,
                                  PageAirportOf, ApproachName, ApproachTransition, TakeOutApproach, LoadApproach,
                                  AppendArrivalLegs, NoRunwayPart, TRANSITION_APPROACH, SpliceApproachTransition,
                                  StarAgainstRunway, FreeArrivalLists};

void PageAirport(const FmcStateRecord& s, char (&airport)[8]) { fixedtext::Copy(airport, s.depArrAirport, 4); }

// The name is read from the route itself, so ChooseProcedure writes it first while
// ChooseTransition relies on the one already there. False means only that the route is full; a
// procedure without legs returns true with *loaded false, so callers must test both.
bool PutProcedure(FmcModule& m, const ProcedureKind& kind, RouteRecord& route, const char* airport, bool* loaded) {
  ProcedureName name;
  NameOf(kind.name(route), name);
  RouteRecord work{};
  *loaded = kind.load(m, work, airport, name) > 0;
  if (!*loaded) {
    ClearRoute(work);
    return true;
  }
  // The work route is cleared before the result is looked at, so that a refused splice releases it
  // too. The runway part comes last because it goes in behind the spliced legs.
  const int32_t spliced = kind.splice(work, route);
  ClearRoute(work);
  if (spliced == SPLICE_ROUTE_FULL) return false;
  return kind.runwayPart(m, route);
}

EntryResult ChooseProcedure(FmcModule& m, const ProcedureKind& kind, int32_t routeNumber, int32_t n) {
  FmcStateRecord& s = m.fmcState;
  // The count is tested as well as the node, since the same field counts transitions once a
  // procedure is chosen.
  if (n > s.*kind.count) return EntryResult::Stay();
  const ProcedureListNode* entry = ProcedureListItem(m.pageLists.*kind.list, n);
  if (entry == nullptr) return EntryResult::Stay();
  char airport[8];
  kind.airport(m, airport);
  ProcedureChoice choice(m, routeNumber);
  RouteRecord& route = choice.route();
  choice.StartModification();
  // The old legs go before the new name is written, and the name before PutProcedure, which looks
  // the procedure up by it.
  kind.takeOut(route, choice.active());
  SetName(kind.name(route), entry->name, sizeof entry->name);
  bool loaded = false;
  if (!PutProcedure(m, kind, route, airport, &loaded)) return choice.RefuseRouteFull();
  if (!loaded) return EntryResult::Stay();
  // `entry` points into these lists and is dead from here on; its name is already in the route.
  kind.freeLists(m.pageLists);
  choice.FinishActiveRoute();
  RecomputeLegGeometry(route, m.offsetPathDirty);
  // From now on the left column offers transitions, starting at sub-page 1, and no longer
  // procedures.
  s.*kind.selected = 1;
  s.*kind.page = 1;
  return EntryResult::Stay();
}

EntryResult ChooseTransition(FmcModule& m, const ProcedureKind& kind, int32_t routeNumber, int32_t n,
                             bool namedWithoutLegs) {
  FmcStateRecord& s = m.fmcState;
  // With one extra counted row, a count of 4 means 3 transitions, so n = 4 is turned away. A
  // transition already named on the page also blocks another choice.
  if (n < 1 || n > s.*kind.count - kind.countedRows || kind.transition(s)[0] != '\0') return EntryResult::Stay();
  const ProcedureListNode* entry = ProcedureListItem(m.pageLists.*kind.transitionList, n);
  if (entry == nullptr) return EntryResult::Stay();
  // One byte more than the entry's field, so that a name filling it still gets a terminator.
  char name[sizeof entry->name + 1];
  fixedtext::Copy(name, entry->name, sizeof entry->name);
  ProcedureChoice choice(m, routeNumber);
  RouteRecord& route = choice.route();
  choice.StartModification();
  // The procedure is taken out and put in afresh, so that the transition is spliced to newly
  // loaded legs.
  kind.takeOut(route, choice.active());
  char airport[8];
  PageAirport(s, airport);
  bool loaded = false;
  if (!PutProcedure(m, kind, route, airport, &loaded)) return choice.RefuseRouteFull();
  if (!loaded) return EntryResult::Stay();
  ProcedureName procedure;
  NameOf(kind.name(route), procedure);
  RouteRecord work{};
  const int32_t legs =
      LoadTransitionLegs(m.getXmlFileInfoEntry, work, airport, procedure, name, 0, kind.transitionKind);
  // The page's field is written before the leg count ends the call, which is how a transition
  // without legs can still be shown as chosen.
  if (legs > 0 || namedWithoutLegs) SetName(kind.transition(s), name, kind.transition(s).size() - 1);
  if (legs <= 0) return EntryResult::Stay();
  const int32_t spliced = kind.spliceTransition(work, route);
  ClearRoute(work);
  // The || order matters: transitionFits runs only on a route whose splice went in. For an
  // approach it then checks the STAR against the runway, which can itself fill the route.
  if (spliced == SPLICE_ROUTE_FULL || !kind.transitionFits(m, route, choice.active())) return choice.RefuseRouteFull();
  kind.freeLists(m.pageLists);
  choice.FinishActiveRoute();
  RecomputeLegGeometry(route, m.offsetPathDirty);
  return EntryResult::Stay();
}

// Callers depend on a nonzero result to know that the shown route is 1 or 2 and the lists are
// loaded. A stored page below 1 counts as 1, which keeps the list index from going negative.
int32_t ListKeyPage(FmcModule& m, const ProcedureKind& kind, int32_t key) {
  const int32_t routeNumber = m.fmcState.*kind.routeShown;
  if (routeNumber != 1 && routeNumber != 2) return 0;
  if (key < 1 || key > 10) return 0;
  kind.loadLists(m);
  const int32_t page = m.fmcState.*kind.page;
  return page < 1 ? 1 : page;
}

// On sub-page 2, key 3 picks procedure 1 * 5 + 3 = 8 while none is chosen, and transition 1 * 4 +
// 2 = 6 afterwards. Key 1 then does nothing, as transitions start at 2L.
EntryResult OnProcedureColumnKey(FmcModule& m, const ProcedureKind& kind, int32_t key, int32_t page) {
  const int32_t routeNumber = m.fmcState.*kind.routeShown;
  if (m.fmcState.*kind.selected == 0) return ChooseProcedure(m, kind, routeNumber, (page - 1) * 5 + key);
  if (key >= 2) return ChooseTransition(m, kind, routeNumber, (page - 1) * 4 + (key - 1), true);
  return EntryResult::Stay();
}
