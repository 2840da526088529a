// The FMC's calls into the procedures library. Text arguments go out as bounded,
// terminated copies; what comes back is checked before the FMC uses it: list
// names are terminated, a node whose name is empty or wider than
// PROCLIB_NAME_CHARS is dropped and the rest are counted by walking the list; a
// leg answer is cut to MAX_ROUTE_LEGS with its texts terminated and its legs
// numbered 1..n.
#pragma once

#include <cstdint>

#include "common/fmc/route_record.h"
#include "common/procedures/proclib_interface.h"
#include "host/win/windows.h"

// Takes GetXMLFileInfo from the loaded library into entry again (nothing
// without a library).
void RefreshXmlFileInfoEntry(HMODULE library, GetXmlFileInfoProc& entry);
// Each query goes through proclib, the library's GetXMLFileInfo entry as the
// module holds it (null: no library, no answer).
// 1 while a query entry is held.
int32_t ProclibAvailable(GetXmlFileInfoProc proclib);

// A list of operation 2, 3, 4 (airport; runwayFilter non-null filters SIDs and
// STARs) or 6, 7, 8 (airport, procedure). *count := its number of nodes (0 first).
ProcedureListNode* QueryProcedureList(GetXmlFileInfoProc proclib, int32_t op, const char* airport, const char* procedure,
                                      const char* runwayFilter, int32_t* count);

// Legs of operation 9-15 or 26 appended to a zeroed work route. Returns the
// number of legs the work route holds afterwards.
int32_t QueryProcedureLegs(GetXmlFileInfoProc proclib, int32_t op, RouteRecord& work, const char* airport, const char* procedure,
                           const char* transition);

// Runway text of operation 16 or 25 ("All" or designators joined by commas);
// "" when the library has none or is missing. Returns 1 when the library answered.
int32_t QueryRunwayText(GetXmlFileInfoProc proclib, int32_t op, const char* airport, const char* procedure,
                        char (&text)[PROCLIB_TEXT_BYTES]);
