// Stored image of the FMC status record (832 bytes, little-endian), as the state file holds it; navRadio and holdPath are written as 0 and read back null, for the caller to point at its records again.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "common/fmc/fmc_state_record.h"

bool EncodeFmcStateRecord(const FmcStateRecord& rec, std::span<uint8_t> out);
std::array<uint8_t, FMC_STATE_RECORD_BYTES> EncodeFmcStateRecord(const FmcStateRecord& rec);
// False, and rec untouched, when bytes is shorter than the image.
bool DecodeFmcStateRecord(std::span<const uint8_t> bytes, FmcStateRecord& rec);
