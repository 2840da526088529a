// Stored images of the fuel inputs (20 bytes) and the fuel burn state (48 bytes),
// little-endian, as the state file holds them.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "common/fmc/fuel_records.h"

bool EncodeFuelInputs(const FuelInputs& rec, std::span<uint8_t> out);
std::array<uint8_t, FUEL_INPUTS_BYTES> EncodeFuelInputs(const FuelInputs& rec);
// False, and rec untouched, when bytes is shorter than the image.
bool DecodeFuelInputs(std::span<const uint8_t> bytes, FuelInputs& rec);

bool EncodeFuelBurnState(const FuelBurnState& rec, std::span<uint8_t> out);
std::array<uint8_t, FUEL_BURN_STATE_BYTES> EncodeFuelBurnState(const FuelBurnState& rec);
bool DecodeFuelBurnState(std::span<const uint8_t> bytes, FuelBurnState& rec);
