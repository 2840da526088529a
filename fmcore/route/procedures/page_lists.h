// The list variables of the DEPARTURES and ARRIVALS pages (and of the pages that
// borrow them) and their loading with the route's constraints.
#pragma once

#include <cstdint>

#include "common/fmc/fmc_state_record.h"
#include "common/fmc/route_record.h"
#include "common/procedures/proclib_interface.h"
#include "fmcore/nav/procedures/airport_runway_list.h"
#include "fmcore/state/fmc_module_state.h"

// The procedures library the lists are queried from: its handle (null: no
// library, no queries) and its entry, looked up afresh before the queries.
struct ProclibLink {
  HINSTANCE__* handle;
  GetXmlFileInfoProc& entry;
};
ProclibLink ProclibLinkOf(FmcModule& m);

// Frees all seven lists and sets them to null.
void FreeAllPageLists(ProcedurePageLists& lists);

// DEPARTURES: sidList for FmcStateRecord.depArrAirport, narrowed by the route's
// runway, or the runway list narrowed by the route's SID. departureRunwayList
// takes what remains of runwayList.
void LoadDepartureLists(ProcedurePageLists& lists, const ProclibLink& proclib, RunwayListNode* runwayList,
                        const RouteRecord& route, FmcStateRecord& state);
// ARRIVALS: starList narrowed by the route's arrival runway, or the approach list
// narrowed by the route's STAR. approachList takes what remains of approachList.
void LoadArrivalLists(ProcedurePageLists& lists, const ProclibLink& proclib, ProcedureListNode* approachList,
                      const RouteRecord& route, FmcStateRecord& state);

// The runway designator an ARRIVALS entry stands for: its own name for a runway
// (or "RUNWAYS"), the runway of the approach's legs for an approach.
void ApproachEntryRunway(GetXmlFileInfoProc proclib, const ProcedureListNode* entry, const RouteRecord& route, char (&designator)[8]);
