// Stored image of a runway record (80 bytes, little-endian), as embedded in route
// and APPROACH REF records.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "common/fmc/airport_runway_record.h"

// Link words are written as 0 and read back as 0.
bool EncodeAirportRunwayRecord(const AirportRunwayRecord& rec, std::span<uint8_t> out);
std::array<uint8_t, AIRPORT_RUNWAY_RECORD_BYTES> EncodeAirportRunwayRecord(
    const AirportRunwayRecord& rec);
bool DecodeAirportRunwayRecord(std::span<const uint8_t> bytes, AirportRunwayRecord& rec);
