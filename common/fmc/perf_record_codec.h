// Stored image of a performance record (360 bytes, little-endian), as the state file holds perfAct and perfMod.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "common/fmc/perf_record.h"

bool EncodePerfRecord(const PerfRecord& rec, std::span<uint8_t> out);
std::array<uint8_t, PERF_RECORD_BYTES> EncodePerfRecord(const PerfRecord& rec);
// False, and rec untouched, when bytes is shorter than the image.
bool DecodePerfRecord(std::span<const uint8_t> bytes, PerfRecord& rec);
