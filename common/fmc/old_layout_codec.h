// Readers of the smaller record images of older state file layouts (versions up to
// 0xEE200023 for legs and routes, below 0xEE200023 for the status record). Each
// takes the image as stored and gives today's record; which layout a file uses is
// the state file reader's decision.
#pragma once

#include <cstdint>
#include <span>

#include "common/fmc/fmc_state_record.h"
#include "common/fmc/route_leg.h"
#include "common/fmc/route_record.h"

inline constexpr size_t OLD_ROUTE_LEG_BYTES = 208;
inline constexpr size_t OLD_ROUTE_RECORD_BYTES = 552;
inline constexpr size_t OLD_FMC_STATE_RECORD_BYTES = 632;

// Today's first 208 bytes; the rest zero except the wind block's defaults: no winds
// (windCount and enteredWindCount 0), the four wind speeds -1 and
// temperatureAltitude -2000.
bool DecodeOldRouteLeg(std::span<const uint8_t> bytes, RouteLeg& leg);

// Today's layout with a 208-byte FROM leg: bytes from 520 on move to 760; the rest
// of the FROM leg is zero.
bool DecodeOldRouteRecord(std::span<const uint8_t> bytes, RouteRecord& route);

// The first 632 bytes of today's record; the rest zero.
bool DecodeOldFmcStateRecord(std::span<const uint8_t> bytes, FmcStateRecord& rec);
