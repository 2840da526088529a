// Ident lookup tables beside the database lists, so a query costs the same on a
// world-scale database as on a small one. For each list: its records by position
// and the positions sorted by ident key. Matches come out in list order, so the
// record a walk of the list would find first is still the one found first.
// Built once after a file is loaded (from the whole list) and freed with the
// database; a table whose list changed since is not used.
#pragma once

#include <cstdint>

#include "common/fmc/nav_database_records.h"
#include "fmcore/state/nav_database_state.h"

// Letter case folded as the queries compare (tolower of each byte). Airports are
// keyed by the ICAO code up to its terminator (at most 4 characters), navaids and
// fixes by their 5-character ident; an ident field cut short names no key.
uint64_t IcaoKey(const char* icao);
bool IdentKey(const char* ident, uint64_t* key);

// The record at a position is first + position * stride when the list's records
// lie one after the other in memory (as the loader makes them), and nodes[position]
// otherwise, so a loaded list needs no table of its record addresses.
struct NavKeyTable {
  const void* last = nullptr;  // the list cursor the table was built from
  int32_t count = 0;           // records of the list, first to last
  char* first = nullptr;       // the list's first record
  size_t stride = 0;           // bytes from one record to the next
  void** nodes = nullptr;      // count entries, in list order; null while contiguous
  uint64_t* keys = nullptr;    // (key << 24 | position), sorted
  int32_t keyCount = 0;
};

struct NavIdentIndex {
  NavKeyTable airports;
  NavKeyTable navaids;
  NavKeyTable fixes;
};

// The index table of each list, (re)built from the whole list; without memory, or
// for a list too long to key, that table stays empty and the queries walk the list.
void IndexAirports(NavDatabase& db);
void IndexNavaids(NavDatabase& db);
void IndexFixes(NavDatabase& db);
void FreeNavIdentIndex(NavDatabase& db);

// Positions [begin, end) of the records whose key is `key`, in list order.
struct NavKeyRange {
  const uint64_t* begin = nullptr;
  const uint64_t* end = nullptr;
};
NavKeyRange FindKeyRange(const NavKeyTable& table, uint64_t key);
inline void* NodeAt(const NavKeyTable& table, uint64_t entry) {
  const size_t position = entry & 0xFFFFFFu;
  return table.nodes ? table.nodes[position] : table.first + position * table.stride;
}

// The table of a list when it still describes that list, else null.
const NavKeyTable* AirportTable(const NavDatabase& db);
const NavKeyTable* NavaidTable(const NavDatabase& db);
const NavKeyTable* FixTable(const NavDatabase& db);
