// The places an ambiguous ident can mean, for SELECT DESIRED WAYPOINT: one leg
// per candidate (name, position, frequency, type label in `via`), built from the
// ident's match counts, which go down by one for each candidate left out.
#pragma once

#include <cstdint>

#include "common/fmc/nav_database_records.h"
#include "common/fmc/route_record.h"
#include "fmcore/state/ident_match_counts.h"
#include "fmcore/state/nav_database_state.h"

// From `start` on in list order, the first navaid whose ident (five characters,
// blank-padded) and type code (four) match, letter case ignored; a match counts
// down `remaining`. Every record to the list's end is examined. Null for none.
const NavaidRecord* FindNextNavaidOfType(const char* ident, const char* typeCode, const NavaidRecord* start,
                                         int16_t& remaining);
// The same for fixes, on the ident alone.
const NavFixRecord* FindNextFix(const char* ident, const NavFixRecord* start, int16_t& remaining);

// Appends the candidates (at most MAX_ROUTE_LEGS) to the list: the airport, the
// navaids type by type, the fixes. Without includeAll only those within 700 nm of
// the reference position are taken.
void BuildWaypointCandidates(const NavDatabase& db, RouteRecord& list, IdentMatchCounts& counts, double refLat,
                             double refLon, int32_t includeAll);
