// The runways of an airport as a list of designators (DEPARTURES page).
#pragma once

#include <cstdint>

#include "fmcore/state/nav_database_state.h"
#include "fmcore/state/procedure_page_lists.h"

// The designators of every runway record of the airport in ascending text order,
// equal texts kept; *count := the number of nodes. Returns the first node, null
// when the airport has no runway records.
RunwayListNode* ListAirportRunways(const NavDatabase& db, const char* icao, int32_t* count);
