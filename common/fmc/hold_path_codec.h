// Stored image of the hold path record (128 bytes, little-endian), as the state file holds it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "common/fmc/hold_path_record.h"

bool EncodeHoldPathRecord(const HoldPathRecord& rec, std::span<uint8_t> out);
std::array<uint8_t, HOLD_PATH_RECORD_BYTES> EncodeHoldPathRecord(const HoldPathRecord& rec);
// False, and rec untouched, when bytes is shorter than the image.
bool DecodeHoldPathRecord(std::span<const uint8_t> bytes, HoldPathRecord& rec);
