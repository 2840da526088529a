/*
 * Sends the key events that cut the simulator's engines and caps the modelled oil pressure during
 * an oil loss. Fuel cuts rely on tick counts and the last fuel quantity in ServicesState, so
 * ApplyFuelCuts belongs in every tick.
 */
#include "acsys/engines/engine_cuts.h"

#include <cmath>

#include "host/gauge/gauges.h"

namespace acsys {
namespace {

constexpr double kTankDropGallons = 100.0;
constexpr float kOilLimitFloor = 3.0f;
constexpr float kOilLimitStep = 0.01f;

}  // namespace

void ApplyFuelCuts(const EngineSwitches sw[kEngineCount], double fuelQuantity, ServicesState* s) {
  for (int i = 0; i < kEngineCount; ++i) {
    const bool fuelOff = sw[i].fuelControl != 1 || sw[i].fuelCondition == 0;
    if (fuelOff && s->sim[i].fuelCutCondition != 0.0) {
      // The event goes out on the fifth tick in a row, then the count restarts. One tick without
      // the condition clears it.
      if (++s->fuelCutTicks[i] >= kFuelCutRepeatTicks) {
        trigger_key_event(kEngineFuelCut[i], 0);
        s->fuelCutTicks[i] = 0;
      }
    } else {
      s->fuelCutTicks[i] = 0;
    }
  }
  // Needs a fall of over 100 to exactly 0 between two calls: 150 to 0 fires, 80 to 0 does not.
  if (fuelQuantity == 0.0 && s->lastFuelQuantity - fuelQuantity > kTankDropGallons) {
    for (uint32_t id : kTankEmptyEvents) trigger_key_event(id, 0);
  }
  s->lastFuelQuantity = fuelQuantity;
}

void ApplyFailureCuts(const EngineSwitches sw[kEngineCount], const SimEngineValues sim[kEngineCount]) {
  for (int i = 0; i < kEngineCount; ++i) {
    if (EngineCutFailure(sw[i]) && sim[i].fuelCutCondition != 0.0) trigger_key_event(kEngineFuelCut[i], 0);
  }
}

void ApplyOilLossLimit(int32_t failure, EngineModel* e) {
  if (failure == kOilLossFailure) {
    if (e->lowOilLimit > kOilLimitFloor) e->lowOilLimit -= kOilLimitStep;
  } else {
    // Tracking the pressure while there is no oil loss makes a later loss start from the present
    // value.
    e->lowOilLimit = e->modelOilPressure;
  }
  // The pressure drops in whole units: a limit of 49.99 gives 49.
  if (e->lowOilLimit < e->modelOilPressure) e->modelOilPressure = std::trunc(e->lowOilLimit);
}

}  // namespace acsys
