// The lists the crew picks procedures from: SIDs, STARs, approaches and their
// transitions from the procedures library, runways from the navigation database.
// A list is held by any of its nodes; every node is a fixed global block.
#pragma once

#include <cstdint>

#include "common/fmc/fmc_state_record.h"
#include "common/fmc/route_record.h"
#include "common/procedures/proclib_interface.h"
#include "fmcore/nav/procedures/airport_runway_list.h"

// The n-th entry from the first (n taken as a 16-bit number); null for a null
// list, n below 1 or a list shorter than n.
ProcedureListNode* ProcedureListItem(ProcedureListNode* list, int32_t n);
const char* RunwayListItem(RunwayListNode* list, int32_t n);
// Free every node, from the last back to the first; null does nothing.
void FreeProcedureList(ProcedureListNode* list);
void FreeRunwayList(RunwayListNode* list);

// kind 1 SIDs, 2 STARs, 3 approaches of the airport, unfiltered.
ProcedureListNode* GetProcedureList(GetXmlFileInfoProc proclib, const char* airport, int32_t kind, int32_t* count);
// Transitions of the named SID (kind 1), STAR (2) or approach (3).
ProcedureListNode* GetTransitionList(GetXmlFileInfoProc proclib, const char* airport, const char* procedure, int32_t kind,
                                     int32_t* count);
// The ARRIVALS right-hand list: the approaches (selected 1) in the library's order,
// then "RUNWAYS", then the airport's runways in ascending order. Designates the
// "RUNWAYS" node.
ProcedureListNode* GetRunwayApproachList(const NavDatabase& db, GetXmlFileInfoProc proclib, const char* airport, int32_t* count);

// The route's arrival runway: the last runway leg (not a discontinuity); its
// designator (the name after "RW") into `designator`. Null, and "", when none.
const RouteLeg* RouteRunwayIdent(const RouteRecord& route, char (&designator)[8]);
