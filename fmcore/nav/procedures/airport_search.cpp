#include "fmcore/nav/procedures/airport_search.h"

#include <strings.h>

#include "fmcore/nav/navdb/blank_ident.h"
#include "fmcore/nav/navdb/nav_database.h"

const AirportRunwayNode* FindAirportFrom(const char* icao, const AirportRunwayNode* from) {
  if (IsBlankIdent(icao, 4)) return nullptr;
  for (; from != nullptr; from = from->next) {
    if (strncasecmp(from->record.icao, icao, 4) == 0) return from;
  }
  return nullptr;
}

const AirportRunwayNode* FindAirportFrom(const NavDatabase& db, const char* icao) {
  return FindAirportFrom(icao, FirstRunwayNode(db.airportRunwayList));
}
