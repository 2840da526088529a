/*
 * Finds an airport's runway records one after another, through the ident table when it is current
 * and by walking the list otherwise. Both ways ignore letter case and give matches in list order,
 * so a loop of FindAirportFrom followed by NextAirportRunway visits the same records either way. A
 * blank code finds nothing.
 */
#include "fmcore/nav/procedures/airport_search.h"

#include <strings.h>

#include "fmcore/nav/navdb/blank_ident.h"
#include "fmcore/nav/navdb/nav_database.h"
#include "fmcore/nav/navdb/nav_ident_index.h"

// The record passed as from is itself tested first, so a caller continuing a search passes the one
// after its last match.
const AirportRunwayNode* FindAirportFrom(const char* icao, const AirportRunwayNode* from) {
  if (IsBlankIdent(icao, 4)) return nullptr;
  for (; from != nullptr; from = from->next) {
    if (strncasecmp(from->record.icao, icao, 4) == 0) return from;
  }
  return nullptr;
}

const AirportRunwayNode* FindAirportFrom(const NavDatabase& db, const char* icao) {
  const NavKeyTable* table = AirportTable(db);
  if (!table) return FindAirportFrom(icao, FirstRunwayNode(db.airportRunwayList));
  if (IsBlankIdent(icao, 4)) return nullptr;
  const NavKeyRange range = FindKeyRange(*table, IcaoKey(icao));
  return range.begin == range.end ? nullptr : static_cast<const AirportRunwayNode*>(NodeAt(*table, *range.begin));
}

const AirportRunwayNode* NextAirportRunway(const NavDatabase& db, const char* icao,
                                           const AirportRunwayNode* match) {
  if (match == nullptr) return nullptr;
  const NavKeyTable* table = AirportTable(db);
  if (!table) return FindAirportFrom(icao, match->next);
  if (IsBlankIdent(icao, 4)) return nullptr;
  // The airport's few records, in list order: the one after `match`.
  const NavKeyRange range = FindKeyRange(*table, IcaoKey(icao));
  for (const uint64_t* e = range.begin; e != range.end; ++e) {
    if (NodeAt(*table, *e) != match) continue;
    return e + 1 == range.end ? nullptr : static_cast<const AirportRunwayNode*>(NodeAt(*table, e[1]));
  }
  // Here match is not among this code's entries, so the search goes on along the list from the
  // record after it.
  return FindAirportFrom(icao, match->next);
}
