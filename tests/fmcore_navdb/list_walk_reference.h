// The database queries as a plain walk of the lists, record by record: the
// reference the indexed queries must agree with, result for result and in order.
#pragma once

#include <vector>

#include "common/fmc/nav_database_records.h"
#include "fmcore/state/ident_match_counts.h"
#include "fmcore/state/nav_database_state.h"

namespace navtest::walk {

const AirportRunwayRecord* FindAirport(const NavDatabase& db, const char* icao);
const AirportRunwayRecord* FindRunway(const NavDatabase& db, const char* icao, const char* runway);
const NavaidRecord* FindNavaid(const NavDatabase& db, const char* ident);
const NavFixRecord* FindFix(const NavDatabase& db, const char* ident);
int IsIdentInDatabase(const NavDatabase& db, const char* ident);
int CountIdentMatches(const NavDatabase& db, const char* ident, IdentMatchCounts* counts);
// Every runway record of the airport, in list order.
std::vector<const AirportRunwayNode*> AirportRunways(const NavDatabase& db, const char* icao);

}  // namespace navtest::walk
