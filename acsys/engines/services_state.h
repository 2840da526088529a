// Private state of the 100 ms tick: the engine and APU model, the simulator's
// engine values as last read, the acceleration rings and the once-per-life flags.
#pragma once

#include <cstdint>

#include "common/perf/ticks_since.h"

namespace acsys {

// Model index: 0 APU, 1 left engine, 2 right engine.
inline constexpr int kApu = 0;
inline constexpr int kEngineCount = 2;
inline constexpr int kModelCount = 3;

struct EngineModel {
  float modelN1 = 0, modelN2 = 0, modelEgt = 0;
  float modelFuelFlow = 0;  // 1000 lb/h
  float modelOilPressure = 0;
  float targetN1 = 0, targetN2 = 0, targetEgt = 0, targetFuelFlow = 0, targetOil = 0;
  float egtCoolCount = 0;
  int32_t startPhase = 0;  // 1 while the engine is being started or stopped
  int32_t startTick = kNoTick;
  int32_t runCount = 0;  // ticks since combustion
  float lowOilLimit = 0;
};

// What the simulator reports of one engine, converted to the model's units.
struct SimEngineValues {
  double n1 = 0, n2 = 0;
  double egt = 0;             // deg C
  double fuelFlow = 0;        // lb/h; the model's own figure once N1 is above 0
  double oilTemperature = 0;  // deg C
  double oilValue = 0;
  double auxiliary = 0;  // the engine value published beside the indications
  double leverPercent = 0;
  double thrust = 0;
  double combustion = 0;
  double fuelCutCondition = 0;
  double switchToken = 0;  // the engine switch the toggle events flip
};

inline constexpr int kAccelerationRing = 10;

struct AccelerationRing {
  double speedChange[kAccelerationRing] = {};     // ft/s per tick
  double altitudeChange[kAccelerationRing] = {};  // ft per tick
  int count = 0;
  int next = 0;
  bool havePrevious = false;
  double previousTasFps = 0;
  double previousAltitude = 0;
};

struct ServicesState {
  EngineModel engines[kModelCount];
  SimEngineValues sim[kEngineCount];
  AccelerationRing ring;
  int32_t leftBusPower = 0;  // copy for the other parts, 2 = powered
  bool clocksRestored = false;
  bool apuFirstTickDone = false;
  double apuProgress = 0;
  bool lightsPublished = false;
  int fuelCutTicks[kEngineCount] = {};
  double lastFuelQuantity = 0;  // token 305 of the last tick
};

// The lever range the thrust management keeps: its idle and maximum N1.
struct ThrustLeverRange {
  double minN1 = 24.0;  // 24 on the ground, 32 in the air
  double maxN1 = 100.0;
};

}  // namespace acsys
