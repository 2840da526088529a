// Stored image of a route record (792 bytes, little-endian): company route files
// and the state file. The leg list itself is not part of the image: the files store
// the legs after it, each through the route leg codec.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "common/fmc/route_record.h"

// legs and every link inside the embedded records are written as 0.
bool EncodeRouteRecord(const RouteRecord& route, std::span<uint8_t> out);
std::array<uint8_t, ROUTE_RECORD_BYTES> EncodeRouteRecord(const RouteRecord& route);

// legs and the embedded links come back null; legCount is kept as stored, and the
// reader rebuilds the list.
bool DecodeRouteRecord(std::span<const uint8_t> bytes, RouteRecord& route);
