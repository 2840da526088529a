// Stored image of the APPROACH REF record (112 bytes, little-endian), as the state file holds it; the runway copy's link words are written as 0.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "common/fmc/approach_ref_record.h"

bool EncodeApproachRefRecord(const ApproachRefRecord& rec, std::span<uint8_t> out);
std::array<uint8_t, APPROACH_REF_RECORD_BYTES> EncodeApproachRefRecord(const ApproachRefRecord& rec);
// False, and rec untouched, when bytes is shorter than the image.
bool DecodeApproachRefRecord(std::span<const uint8_t> bytes, ApproachRefRecord& rec);
