// The runway index: one key per runway record ("EGLL27L": ICAO code, then
// designator, at most 7 characters), sorted by key so that runways are found by
// binary search whatever the order of the airport file.
#pragma once

#include "fmcore/nav/navdb/nav_database.h"

// Key of an airport (its first 4 characters) and a designator (first 3), cut to 7.
void MakeRunwayKey(const char* icao, const char* runway, char key[8]);

// (Re)builds db.runwayIndex from db.airportRunwayList; no index without records.
void BuildRunwayIndex(NavDatabase& db);
void FreeRunwayIndex(NavDatabase& db);
