// Fuel inputs the main tick samples from the simulator and the running fuel burn
// they feed. Both are stored in the FMC state file, so their layouts are fixed.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr size_t FUEL_INPUTS_BYTES = 20;
inline constexpr size_t FUEL_BURN_STATE_BYTES = 48;

struct FuelInputs {
  float tankQuantity[3];  // tokens 303, 305, 304
  float fuelDensity;      // token 306, lb per unit
  int32_t weightInKg;     // token 335; non-zero: weights shown in thousand kg
};

struct FuelBurnState {
  float fuelFlow[2];         // lb per hour, tokens 638 and 657
  double computedFuel;       // thousand lb
  double lastTime;           // simulator clock hours; 0 = start afresh
  int32_t engineRunning[2];  // tokens 406 and 445
  double fuelUsed[2];        // thousand lb per engine
};

static_assert(sizeof(FuelInputs) == 20, "FuelInputs is stored as 20 bytes");
static_assert(offsetof(FuelBurnState, computedFuel) == 8);
static_assert(offsetof(FuelBurnState, lastTime) == 16);
static_assert(offsetof(FuelBurnState, engineRunning) == 24);
static_assert(offsetof(FuelBurnState, fuelUsed) == 32);
static_assert(sizeof(FuelBurnState) == 48, "FuelBurnState is stored as 48 bytes");
