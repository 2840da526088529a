// Company routes in the binary form: version word, the 792-byte route record and
// one 448-byte leg image per leg, discontinuities left out.
#pragma once

#include <cstdint>

#include "common/fmc/route_record.h"

// Number of legs with the discontinuity flag.
int32_t CountDiscontinuities(const RouteRecord& route);

// Writes the file whole or not at all (through a temporary file that replaces
// it). 1 when written.
int32_t WriteBinaryRouteFile(const char* path, const RouteRecord& route);

// Reads the file into the route: the record (keeping the route's coRouteName) and
// the stored legs, numbered 1..n, at most MAX_ROUTE_LEGS; a leg cut short by the
// file's end is dropped. Files of layouts up to 0xEE200027, of another family or
// shorter than the record load nothing. 1 when the record was read.
int32_t ReadBinaryRouteFile(const char* path, RouteRecord& route);
