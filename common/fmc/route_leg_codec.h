// Stored image of a route leg (448 bytes, little-endian): route files, the state
// file, the saved exchange leg and the fix of a FIX INFO record.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "common/fmc/route_leg.h"

// The image into the first ROUTE_LEG_BYTES of out; false when out is shorter.
// next and prev are written as 0.
bool EncodeRouteLeg(const RouteLeg& leg, std::span<uint8_t> out);
std::array<uint8_t, ROUTE_LEG_BYTES> EncodeRouteLeg(const RouteLeg& leg);

// The leg held by the first ROUTE_LEG_BYTES of bytes, with null links; false, and
// leg untouched, when bytes is shorter.
bool DecodeRouteLeg(std::span<const uint8_t> bytes, RouteLeg& leg);
