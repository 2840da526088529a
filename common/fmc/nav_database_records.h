// Nodes of the FMC's navigation database: three doubly linked lists built from the
// database files, and the sorted runway index.
#pragma once

#include <cstdint>
#include <cstring>

#include "common/fmc/airport_runway_record.h"

// A runway record in the database list. The record comes first, so the node's
// address is the record's address (what the pointer table publishes).
struct AirportRunwayNode {
  AirportRunwayRecord record;
  AirportRunwayNode* next;
  AirportRunwayNode* prev;
};
static_assert(offsetof(AirportRunwayNode, record) == 0);

struct NavaidRecord {
  char name[25];   // 24 characters
  char ident[6];   // 5 characters, blank-padded as in the file
  char type[5];    // NavaidType code, 4 characters
  double lat;      // degrees
  double lon;
  float frequency;
  char navClass;
  NavaidRecord* next;
  NavaidRecord* prev;
};

struct NavFixRecord {
  char name[25];  // 24 characters
  char ident[6];  // 5 characters
  double lat;
  double lon;
  NavFixRecord* next;
  NavFixRecord* prev;
};

// Airport-plus-runway key ("EGLL27L") of one runway record, in file order.
struct RunwayIndexEntry {
  char key[8];
  AirportRunwayRecord* record;
};

// The 4-character type codes of the navaid file, in the order the ident match
// counters keep them.
enum NavaidType : int32_t {
  NAVAID_DME = 0,
  NAVAID_ILS,
  NAVAID_ILSD,
  NAVAID_LOC,
  NAVAID_MLS,
  NAVAID_MLSD,
  NAVAID_NDB,
  NAVAID_TACN,
  NAVAID_VOR,
  NAVAID_VORD,
  NAVAID_VORT,
  NAVAID_TYPE_COUNT,
  NAVAID_UNKNOWN = -1,
};

inline constexpr const char* NAVAID_TYPE_CODES[NAVAID_TYPE_COUNT] = {
    "DME ", "ILS ", "ILSD", "LOC ", "MLS ", "MLSD", "NDB ", "TACN", "VOR ", "VORD", "VORT"};

// The type of a code as stored in NavaidRecord.type (4 characters compared, so an
// unterminated field is read no further).
inline NavaidType NavaidTypeFromCode(const char* code) {
  for (int32_t i = 0; i < NAVAID_TYPE_COUNT; ++i) {
    if (std::strncmp(code, NAVAID_TYPE_CODES[i], 4) == 0) return static_cast<NavaidType>(i);
  }
  return NAVAID_UNKNOWN;
}
