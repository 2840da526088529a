// The airports, navaids and waypoints of the navigation data folder in parallel
// heap arrays, kept by the module from its start to its end and published for the
// map display.
#pragma once

#include <cstdint>

#include "common/systems/nav_database_arrays.h"

namespace acsys {

// Each load fills its part of arrays from its file and returns the entry count:
// 0, with null pointers, when the file is missing or memory runs out.
int32_t LoadAirports(NavDatabaseArrays* arrays);
int32_t LoadNavaids(NavDatabaseArrays* arrays);
int32_t LoadFixes(NavDatabaseArrays* arrays);

// NavaidKind of a four-character type code.
int32_t NavaidKindOf(const char* typeCode);

// Frees every array and nulls the pointers and counts.
void FreeNavDatabaseArrays(NavDatabaseArrays* arrays);

}  // namespace acsys
