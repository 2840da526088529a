// The engine switches and states the systems module keeps for each engine. Every
// value reads 1 while its record is not bound.
#pragma once

#include <cstdint>

struct SystemsBlock;

namespace acsys {

struct EngineSwitches {
  int32_t fuelControl = 1;    // A: 1 = on
  int32_t fuelCondition = 1;  // B: non-zero = on
  int32_t ignition = 1;       // C
  int32_t starter = 1;        // D: starter engaged
  double startAir = 1;        // P
  int32_t failure = 1;        // F: 2 oil loss, 4..7 engine cut
  int32_t run = 1;            // R
};

// Index 0 left, 1 right.
void ReadEngineSwitches(const SystemsBlock& block, EngineSwitches out[2]);

inline bool FuelOn(const EngineSwitches& s) { return s.fuelControl == 1 && s.fuelCondition != 0; }
inline bool EngineCutFailure(const EngineSwitches& s) { return s.failure >= 4 && s.failure <= 7; }
inline constexpr int32_t kOilLossFailure = 2;

}  // namespace acsys
