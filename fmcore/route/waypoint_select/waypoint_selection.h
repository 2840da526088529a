// SELECT DESIRED WAYPOINT: the candidate list built for the entry that asked
// (fmcState.selectPurpose names it and the match record holding the ident), and
// the pilot's choice completing that entry: a waypoint put into the route, a
// place/bearing/distance or place-bearing pair waypoint computed from the chosen
// place, or the HOLD AT fix.
#pragma once

#include <cstdint>

#include "common/fmc/route_record.h"

struct FmcModule;

// Index into FmcModule::identMatches of the record the purpose reads.
int32_t SelectMatchRecord(int32_t purpose);

// The route a choice goes to: the LEGS work route while a HOLD AT fix is being
// entered, else RTE 1 or RTE 2 as the RTE (selectFromRte) or LEGS pages show it;
// null for neither.
RouteRecord* SelectTargetRoute(FmcModule& m);

// Each rebuild of the page while its list is empty: the candidates within 700 nm
// of the reference position, or all of them when none is, sorted nearest first;
// a single candidate is chosen at once.
void PrepareSelectWaypointList(FmcModule& m);

// The candidate on row 1-6 of sub-page selectPage chosen for the target route.
void OnSelectWaypointKey(FmcModule& m, RouteRecord& target, int32_t row);
