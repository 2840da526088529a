// Stored image of one ident match count record (40 bytes, little-endian), as the
// state file holds its three work records.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "common/fmc/ident_match_counts.h"

bool EncodeIdentMatchCounts(const IdentMatchCounts& rec, std::span<uint8_t> out);
std::array<uint8_t, IDENT_MATCH_COUNTS_BYTES> EncodeIdentMatchCounts(const IdentMatchCounts& rec);
// False, and rec untouched, when bytes is shorter than the image.
bool DecodeIdentMatchCounts(std::span<const uint8_t> bytes, IdentMatchCounts& rec);
