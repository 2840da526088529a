// The FMC's navigation database: runway, navaid and fix lists read once at module
// start from the navigation data files, and the sorted runway index.
#pragma once

#include <cstdint>

#include "common/fmc/airport_runway_record.h"
#include "common/fmc/nav_database_records.h"
#include "fmcore/state/nav_database_state.h"


// Each reads its file from "<simulator folder>\Marovan Didededivod\navdata\" and
// appends its records; a missing file leaves the list as it was. LoadNavAirports
// also builds the runway index.
void LoadNavAirports(NavDatabase& db);
void LoadNavaids(NavDatabase& db);
void LoadNavFixes(NavDatabase& db);

// Frees every record and the index and leaves the database empty.
void FreeNavDatabase(NavDatabase& db);

// The runway record of an airport (first 4 characters of icao) and a designator
// without the "RW" prefix (first 3 characters count), found through the index; an
// all-zero record (runwayLength 0) when there is none, or when either text is
// empty or blank.
AirportRunwayRecord FindRunwayRecord(const NavDatabase& db, const char* icao, const char* runway);

// First record of a list, reached from its cursor; null for an empty list.
AirportRunwayNode* FirstRunwayNode(AirportRunwayNode* list);
NavaidRecord* FirstNavaid(NavaidRecord* list);
NavFixRecord* FirstNavFix(NavFixRecord* list);
