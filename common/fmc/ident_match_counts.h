// How often an ident occurs in the navigation database (40 bytes; stored in the
// FMC state file, so the layout is fixed).
#pragma once

#include <cstdint>

#include "common/fmc/nav_database_records.h"
#include "common/fmc/record_layout.h"

inline constexpr size_t IDENT_MATCH_COUNTS_BYTES = 40;

struct IdentMatchCounts {
  char ident[8];            // the ident as "%-5s"; later lookups use it as their key
  int32_t pendingPosition;  // line or leg a SELECT DESIRED WAYPOINT choice applies to
  int32_t airportFound;     // 1 when an airport has that ICAO code
  int16_t navaidCounts[NAVAID_TYPE_COUNT];  // by NavaidType: DME, ILS, ... VORT
  int16_t fixCount;
};

AV_ASSERT_OFFSET(IdentMatchCounts, pendingPosition, 8);
AV_ASSERT_OFFSET(IdentMatchCounts, airportFound, 12);
AV_ASSERT_OFFSET(IdentMatchCounts, navaidCounts, 16);
AV_ASSERT_OFFSET(IdentMatchCounts, fixCount, 38);
AV_ASSERT_SIZE(IdentMatchCounts, 40);
