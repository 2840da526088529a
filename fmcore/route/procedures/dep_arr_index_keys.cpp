// Opening the DEPARTURES or ARRIVALS page for an airport of RTE 1, of RTE 2 or
// typed into the scratchpad.
#include <cstring>
#include <string>

#include "common/fmc/fixed_text.h"
#include "fmcore/nav/navdb/database_queries.h"
#include "fmcore/route/entry_parsing/entry_checks.h"
#include "fmcore/route/entry_result.h"
#include "fmcore/route/entry_scratchpad.h"
#include "fmcore/route/procedures/dep_arr_page_lists.h"
#include "fmcore/route/route_key_actions.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

bool HasAirport(const char (&code)[5]) { return code[0] != '\0'; }

// A destination equal to the origin does not count, as the arrivals key for the origin already
// opens that page.
bool HasOwnDestination(const RouteRecord& r) {
  return HasAirport(r.destination) && std::strncmp(r.origin, r.destination, 4) != 0;
}

// A visit starts afresh: the page loads its lists for this airport and route,
// and no choice of an earlier visit is held.
EntryResult Open(FmcModule& m, const char* airport, bool departures, int16_t routeShown) {
  FmcStateRecord& s = m.fmcState;
  // Without this the lists of the earlier airport would stay on the page, because the list loaders
  // skip what is marked as loaded.
  if (departures) EndDeparturesVisit(m.pageLists, m.fmcState);
  else EndArrivalsVisit(m.pageLists, m.fmcState);
  std::memset(s.depArrAirport, 0, sizeof s.depArrAirport);
  fixedtext::Copy(s.depArrAirport, airport, 4);
  if (departures) {
    s.departuresRouteShown = routeShown;
    s.depPage = 1;
    return EntryResult::Show(PAGE_DEPARTURES);
  }
  s.arrivalsRouteShown = routeShown;
  s.arrPage = 1;
  return EntryResult::Show(PAGE_ARRIVALS);
}

// OTHER: a four-character code of the navigation database.
EntryResult OpenOther(FmcModule& m, bool departures) {
  FmcStateRecord& s = m.fmcState;
  if (s.messageShown) return EntryResult::Stay();
  const EntryScratchpad sp = ModuleScratchpad(m);
  const std::string code(sp.View());
  // The form is tested before the lookup, so a malformed code and an unknown airport get different
  // messages.
  if (!IsIcaoCode(code.c_str())) return EntryResult::Refused(MSG_INVALID_ENTRY);
  if (FindAirport(m.navDb, code.c_str()) == nullptr) return EntryResult::Refused(MSG_NOT_IN_DATABASE);
  // 3 is neither route, so DeparturesRoute and ArrivalsRoute return null and the page works on an
  // empty route.
  return EntryResult::Accepted().Then(Open(m, code.c_str(), departures, 3));
}

}  // namespace

EntryResult OnDepArrIndexKey(FmcModule& m, int32_t code) {
  if (code == 7 || code == 8) return OpenOther(m, code == 7);
  if (code < 1 || code > 6) return EntryResult::Stay();
  // Codes 1 to 3 belong to RTE 1, 4 to 6 to RTE 2.
  const int16_t number = code <= 3 ? 1 : 2;
  const RouteRecord& r = m.Route(number == 1 ? ROUTE_RTE1 : ROUTE_RTE2);
  char origin[8], destination[8];
  fixedtext::Copy(origin, r.origin, 4);
  fixedtext::Copy(destination, r.destination, 4);
  // Within a route the order is departures from the origin, arrivals at the origin, arrivals at
  // the destination. Code 5 is RTE 2 with (5 - 1) % 3 = 1, so arrivals at its origin.
  switch ((code - 1) % 3) {
    case 0:
      if (HasAirport(r.origin)) return Open(m, origin, true, number);
      break;
    case 1:
      if (HasAirport(r.origin)) return Open(m, origin, false, number);
      break;
    default:
      if (HasOwnDestination(r)) return Open(m, destination, false, number);
      break;
  }
  return EntryResult::Stay();
}
