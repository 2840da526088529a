// SELECT DESIRED WAYPOINT: the candidate list built for the entry that asked
// (fmcState.selectPurpose names it and the match record holding the ident), and
// the pilot's choice completing that entry: a waypoint put into the route, a
// place/bearing/distance or place-bearing pair waypoint computed from the chosen
// place, or the HOLD AT fix.
#pragma once

#include <cstdint>

#include "common/fmc/fmc_state_record.h"
#include "common/fmc/route_record.h"
#include "fmcore/route/entry_result.h"
#include "fmcore/state/routes_of_state.h"

struct FmcModule;

// Index into FmcModule::identMatches of the record the purpose reads.
int32_t SelectMatchRecord(int32_t purpose);

// The route a choice goes to: the LEGS work route while a HOLD AT fix is being
// entered, else RTE 1 or RTE 2 as the RTE (selectFromRte) or LEGS pages show it;
// null for neither.
RouteRecord* SelectTargetRoute(RouteSlots& routes, const FmcStateRecord& s);

// Each rebuild of the page while it is shown and its list is empty: the
// candidates within 700 nm of the reference position, or all of them when none
// is, sorted nearest first; a single candidate is chosen at once (and its page
// is the one to show).
EntryResult PrepareSelectWaypointList(FmcModule& m);

// The candidate on row 1-6 of sub-page selectPage chosen for the target route;
// the page to show next is the one the entry came from (LEGS, RTE, FIX INFO) or,
// for the first place of a place-bearing pair, this page again.
EntryResult OnSelectWaypointKey(FmcModule& m, RouteRecord& target, int32_t row);
