// Fuel on board and gross weight, every 100 ms.
#include <cmath>

#include "fmcore/perf/perf_init_entries.h"
#include "fmcore/perf/weights_fuel.h"

namespace {

constexpr double kClockJumpHours = 1.0 / 60.0;
constexpr double kTankRetakeDifference = 3.0;

void FollowGrossWeight(PerfRecord& perf) {
  if (perf.grossWeight != 0.0f && perf.fuel >= 0.0) perf.grossWeight = static_cast<float>(perf.fuel + perf.zfw);
}

void NoNegativeFuel(PerfRecord& perf) {
  if (perf.fuel < 0.0) perf.fuel = 0.0;
}

// Fuel burnt since the last tick; a clock jump instead re-takes the tanks when
// they differ much from the computed fuel. False when nothing more happens.
bool Integrate(FuelBurnState& burn, PerfRecord& perf, double t, double tanks) {
  const double dt = t - burn.lastTime;
  if (std::fabs(dt) > kClockJumpHours) {
    burn.lastTime = t;
    if (std::fabs(perf.fuel - tanks) > kTankRetakeDifference) {
      perf.fuel = tanks;
      burn.lastTime = 0;
    }
    return false;
  }
  double burnt[2];
  for (int n = 0; n < 2; ++n) burnt[n] = burn.fuelFlow[n] * dt * 0.001;
  burn.computedFuel -= burnt[0] + burnt[1];
  for (int n = 0; n < 2; ++n) burn.fuelUsed[n] += burnt[n];
  perf.fuel = burn.computedFuel;
  burn.lastTime = t;
  return true;
}

}  // namespace

double TankFuel(const FuelInputs& inputs) {
  const double quantity = static_cast<double>(inputs.tankQuantity[0]) + inputs.tankQuantity[1] + inputs.tankQuantity[2];
  return quantity * inputs.fuelDensity / 1000.0;
}

void UpdateFuelAndGrossWeight(const FuelInputs& inputs, FuelBurnState& burn, PerfRecord& perf, double t) {
  const double tanks = TankFuel(inputs);
  const bool running = burn.engineRunning[0] != 0 || burn.engineRunning[1] != 0;
  if (perf.fuelSource != FUEL_MANUAL) {
    if (!running) {
      burn.computedFuel = 0;
      burn.lastTime = 0;
      perf.fuel = tanks;
    } else {
      perf.fuelSource = FUEL_CALC;
      if (burn.lastTime == 0) {
        burn.lastTime = t;
        perf.fuel = burn.computedFuel = tanks;
      } else if (!Integrate(burn, perf, t, tanks)) {
        return;
      }
    }
  } else {
    // A manual fuel entry holds while the engines are stopped; the gross weight
    // still follows it (ZFW + FUEL) from the next update on.
    if (!running) {
      FollowGrossWeight(perf);
      return NoNegativeFuel(perf);
    }
    if (burn.lastTime == 0) {
      burn.lastTime = t;
      burn.computedFuel = perf.fuel;
    } else if (!Integrate(burn, perf, t, tanks)) {
      return;
    }
  }
  FollowGrossWeight(perf);
  NoNegativeFuel(perf);
}
