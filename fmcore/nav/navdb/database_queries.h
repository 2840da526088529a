// Finding airports, runways, navaids and fixes in the navigation database by
// ident. Every query answers as a walk of its list from the first record would,
// every record examined, the last one included (first match in list order, matches
// counted in list order), but looks the ident up in the database's ident index
// (nav_ident_index.h), so its cost does not grow with the database; letter case
// is ignored. An empty or blank ident or designator finds nothing (IsBlankIdent).
#pragma once

#include <cstdint>

#include "common/fmc/nav_database_records.h"
#include "fmcore/state/ident_match_counts.h"
#include "fmcore/state/nav_database_state.h"

// The first runway record of the airport (ICAO code, four characters), or null.
const AirportRunwayRecord* FindAirport(const NavDatabase& db, const char* icao);
// The first record with that ICAO code (four characters) and designator (three).
const AirportRunwayRecord* FindRunway(const NavDatabase& db, const char* icao, const char* runway);
int RunwayExists(const NavDatabase& db, const char* icao, const char* runway);
// The first navaid or fix whose ident matches on five blank-padded characters
// (ABC matches ABC, not ABCD), or null.
const NavaidRecord* FindNavaid(const NavDatabase& db, const char* ident);
const NavFixRecord* FindFix(const NavDatabase& db, const char* ident);
// The navaid of that ident nearest to the position that is not an NDB (its type
// code does not begin with NDB), every record examined; among equal distances
// the first in list order. Null when there is none.
const NavaidRecord* FindNearestVor(const NavDatabase& db, const char* ident, double latDeg, double lonDeg);

// 1 when a navaid, an airport (idents of at most four characters) or a fix has
// the ident.
int IsIdentInDatabase(const NavDatabase& db, const char* ident);

// Zeroes the record (pendingPosition too), writes the ident and counts the
// airport, the navaids by type (unknown types are not counted) and the fixes
// with that ident; returns IdentMatchTotal.
int CountIdentMatches(const NavDatabase& db, const char* ident, IdentMatchCounts* counts);
// airportFound plus every counter above 0.
int IdentMatchTotal(const IdentMatchCounts& counts);
