// Airways from wpNavRTE.txt: one line per fix, "airway seq fix lat lon", the
// lines of one airway together in flying order. Both calls go through the file's
// line index (airway_file_index.h): the database keeps it while the file stays the
// same, so their cost does not grow with the file. Without the database the file
// is indexed for the one call.
#pragma once

#include <cstdint>

#include "common/fmc/route_record.h"
#include "fmcore/state/nav_database_state.h"

// 1-based number of the first line of the airway (its whole first word equal to
// the name); 0 when absent or the file is missing.
int32_t FindAirwayLine(NavDatabase& db, const char* name);
int32_t FindAirwayLine(const char* name);
// Appends the airway's fixes from the given line on as airway legs (via = the
// airway, one load stamp for all of them), stopping at the first line of another
// airway or at MAX_ROUTE_LEGS.
void ReadAirway(NavDatabase& db, const char* name, RouteRecord& route, int32_t line);
void ReadAirway(const char* name, RouteRecord& route, int32_t line);
