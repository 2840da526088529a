// What a waypoint typed into the scratchpad is, by its form: the codes the LEGS,
// RTE TO and HOLD AT entries act on.
#pragma once

#include <cstdint>

#include "common/fmc/route_leg.h"
#include "common/fmc/route_record.h"
#include "fmcore/state/nav_database_state.h"

enum WaypointEntryCode : int32_t {
  WPT_ENTRY_NONE = 0,
  WPT_ENTRY_IDENT = 1,
  WPT_ENTRY_LATLON = 2,
  WPT_ENTRY_PLACE_BEARING_DISTANCE = 3,
  WPT_ENTRY_PLACE_BEARING_PAIR = 4,
  WPT_ENTRY_RUNWAY = 5,
  WPT_ENTRY_ALONG_TRACK = 7,
  WPT_ENTRY_DMI = 201,
  WPT_ENTRY_VRI = 202,
  WPT_ENTRY_INT = 203,
  WPT_ENTRY_CHA = 204,
  WPT_ENTRY_VEC = 205,
  WPT_ENTRY_DAR = 207,
  WPT_ENTRY_WPT = 401,
};

// Runway (only while the route has a destination), ident, lat/lon, place/bearing/
// distance, place-bearing pair, then the dot entries. 1 when *code is not 0.
int32_t ClassifyWaypointEntry(const NavDatabase& db, const char* entry, int32_t* code, const RouteRecord& route);
// The dot entry's code, 0 for none.
int32_t ClassifyDotEntry(const char* entry);
// A HOLD AT fix: 1 ident, 2 lat/lon, 3 place/bearing/distance, 4 place-bearing pair.
int32_t ClassifyFixEntry(const NavDatabase& db, const char* entry, int32_t* code);
// "IDENT/distance" on the line of the leg with that name: a point that far along
// the track after it (positive) or before it (negative, zero included); the
// point must lie within the leg it falls on. 1 with *code 7.
int32_t ClassifyAlongTrackEntry(const char* entry, const RouteLeg& lineLeg, int32_t* code, const RouteRecord& route);
