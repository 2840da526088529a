// Stored image of a FIX INFO record (600 bytes, little-endian), as the state file holds it; the fix leg's links are written as 0.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "common/fmc/fix_info_record.h"

bool EncodeFixInfoRecord(const FixInfoRecord& rec, std::span<uint8_t> out);
std::array<uint8_t, FIX_INFO_RECORD_BYTES> EncodeFixInfoRecord(const FixInfoRecord& rec);
// False, and rec untouched, when bytes is shorter than the image.
bool DecodeFixInfoRecord(std::span<const uint8_t> bytes, FixInfoRecord& rec);
