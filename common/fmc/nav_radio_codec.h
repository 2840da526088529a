// Stored image of the NAV RADIO record (84 bytes, little-endian), as the state file holds it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "common/fmc/nav_radio_record.h"

bool EncodeNavRadioRecord(const NavRadioRecord& rec, std::span<uint8_t> out);
std::array<uint8_t, NAV_RADIO_RECORD_BYTES> EncodeNavRadioRecord(const NavRadioRecord& rec);
// False, and rec untouched, when bytes is shorter than the image.
bool DecodeNavRadioRecord(std::span<const uint8_t> bytes, NavRadioRecord& rec);
