// The DEPARTURES and ARRIVALS pages' lists: loaded when a page is built and
// missing, freed after every choice and when the page is left, and the page
// counts that the pages and their NEXT/PREV keys share.
#pragma once

#include <cstdint>

#include "common/fmc/fmc_state_record.h"
#include "fmcore/state/procedure_page_lists.h"
#include "fmcore/state/routes_of_state.h"

struct FmcModule;
struct RouteRecord;

// Frees runways, SIDs and SID transitions and clears their load flags.
void FreeDepartureLists(ProcedurePageLists& l);
// Frees STARs, approaches and both transition lists and clears their load flags.
void FreeArrivalLists(ProcedurePageLists& l);

// The end of a visit of the page (leaving it, its ERASE, a new opening): the
// lists freed and the choices made there cleared.
void EndDeparturesVisit(ProcedurePageLists& lists, FmcStateRecord& s);
void EndArrivalsVisit(ProcedurePageLists& lists, FmcStateRecord& s);

// What a page build loads first: the airport's lists (narrowed by the route
// when the airport is its origin / destination), then the chosen procedure's
// transitions.
void LoadDeparturesPageLists(FmcModule& m);
void LoadArrivalsPageLists(FmcModule& m);

// The route a DEPARTURES (ARRIVALS) page works on: RTE 1 or RTE 2; null for a
// page of another airport.
RouteRecord* DeparturesRoute(RouteSlots& routes, const FmcStateRecord& s);
const RouteRecord* DeparturesRoute(const RouteSlots& routes, const FmcStateRecord& s);
RouteRecord* ArrivalsRoute(RouteSlots& routes, const FmcStateRecord& s);
const RouteRecord* ArrivalsRoute(const RouteSlots& routes, const FmcStateRecord& s);

// Sub-pages. Procedures and runways are listed five to a sub-page, transitions
// four (under the chosen procedure); the longer column sets the count. 0 when
// the page has nothing to page through.
int32_t DeparturesPageCount(const FmcStateRecord& s);
int32_t ArrivalsPageCount(const FmcStateRecord& s);
