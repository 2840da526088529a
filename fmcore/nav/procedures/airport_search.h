// Walking the runway records of one airport in the navigation database.
#pragma once

#include "common/fmc/nav_database_records.h"
#include "fmcore/state/nav_database_state.h"

// From `from` forward, the first runway record whose ICAO code equals the first 4
// characters of icao, letter case ignored; null when none (or from is null). Every
// record is examined, the last one included. An empty or blank code finds nothing.
const AirportRunwayNode* FindAirportFrom(const char* icao, const AirportRunwayNode* from);
// The same from the database's first record, through the database's ident index.
const AirportRunwayNode* FindAirportFrom(const NavDatabase& db, const char* icao);
// The airport's runway record that follows `match` (a record FindAirportFrom or
// this gave for the same icao) in list order; null after the last.
const AirportRunwayNode* NextAirportRunway(const NavDatabase& db, const char* icao,
                                           const AirportRunwayNode* match);
