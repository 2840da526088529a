// The FMC's navigation database: runway, navaid and fix lists read once at module
// start from the navigation data files, and the sorted runway index.
#pragma once

#include <cstdint>

#include "common/fmc/airport_runway_record.h"
#include "common/fmc/nav_database_records.h"

// The module's one database. Each list variable designates the LAST record of its
// list (null while empty); users rewind through prev to the first record.
struct NavDatabase {
  AirportRunwayNode* airportRunwayList = nullptr;
  NavaidRecord* navaidList = nullptr;
  NavFixRecord* navFixList = nullptr;
  int32_t airportRunwayCount = 0;
  int32_t navaidCount = 0;
  int32_t navFixCount = 0;
  // airportRunwayCount entries sorted by key; null without airport records.
  RunwayIndexEntry* runwayIndex = nullptr;
};

NavDatabase& NavDb();

// Each reads its file from "<simulator folder>\Marovan Didededivod\navdata\" and
// appends its records; a missing file leaves the list as it was. LoadNavAirports
// also builds the runway index.
void LoadNavAirports();
void LoadNavaids();
void LoadNavFixes();

// Frees every record and the index and leaves the database empty.
void FreeNavDatabase();

// The runway record of an airport (first 4 characters of icao) and a designator
// without the "RW" prefix (first 3 characters count), found through the index; an
// all-zero record (runwayLength 0) when there is none, or when either text is
// empty or blank.
AirportRunwayRecord FindRunwayRecord(const char* icao, const char* runway);

// First record of a list, reached from its cursor; null for an empty list.
AirportRunwayNode* FirstRunwayNode(AirportRunwayNode* list);
NavaidRecord* FirstNavaid(NavaidRecord* list);
NavFixRecord* FirstNavFix(NavFixRecord* list);
