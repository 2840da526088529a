// The runways of an airport as a list of designators (DEPARTURES page).
#pragma once

#include <cstdint>

// A designator of up to 3 characters in a fixed global block.
struct RunwayListNode {
  char designator[4];
  RunwayListNode* next;
  RunwayListNode* prev;
};

// The designators of every runway record of the airport in ascending text order,
// equal texts kept; *count := the number of nodes. Returns the first node, null
// when the airport has no runway records.
RunwayListNode* ListAirportRunways(const char* icao, int32_t* count);
