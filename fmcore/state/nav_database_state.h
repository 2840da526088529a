// The FMC's navigation database as the module state holds it: runway, navaid
// and fix lists read once at module start, and the sorted runway index.
#pragma once

#include <cstdint>

#include "common/fmc/airport_runway_record.h"
#include "common/fmc/nav_database_records.h"

// Ident lookup tables beside the lists (fmcore/nav/navdb/nav_ident_index.h), the
// memory blocks the loaded records live in (nav_record_blocks.h), and the line
// indexes of the airway file (fmcore/nav/route_files/airway_file_index.h).
struct NavIdentIndex;
struct NavRecordBlock;
struct AirwayIndexCache;

// Each list variable designates the LAST record of its list (null while empty);
// users rewind through prev to the first record.
struct NavDatabase {
  AirportRunwayNode* airportRunwayList = nullptr;
  NavaidRecord* navaidList = nullptr;
  NavFixRecord* navFixList = nullptr;
  int32_t airportRunwayCount = 0;
  int32_t navaidCount = 0;
  int32_t navFixCount = 0;
  // airportRunwayCount entries sorted by key; null without airport records.
  RunwayIndexEntry* runwayIndex = nullptr;
  // Built after each load and freed with the database; null while nothing is loaded.
  NavIdentIndex* identIndex = nullptr;
  // Blocks holding the records the loader made, freed with the database.
  NavRecordBlock* recordBlocks = nullptr;
  // Made by the first airway lookup and freed with the database.
  AirwayIndexCache* airwayIndexes = nullptr;

  bool operator==(const NavDatabase&) const = default;
};
