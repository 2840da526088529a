// Private state of the 200 ms thrust management and autothrottle, and what one
// of its steps works on: the systems block, the performance model, the air data
// of the 100 ms tick and the lever range shared with it.
#pragma once

#include <cstdint>

#include "acsys/engines/services_state.h"
#include "common/perf/ticks_since.h"

struct AirDataRecord;
struct PerformanceModel;
struct SystemsBlock;

namespace acsys {

inline constexpr int kTrendRing = 10;

// Airspeed trend: the last ten changes with the tick count of each.
struct AirspeedTrend {
  double value[kTrendRing] = {};
  double tick[kTrendRing] = {};
  double trend = 0;  // the last change, from the eleventh sample on the trend (kt/s)
  int64_t samples = 0;
  double previousAirspeed = 0;
};

// Limit flags of every N1 limit routine, in the order they are passed.
struct LimitFlags {
  int wingAntiIce = 0;
  int engineAntiIce = 0;
  int secondBleed = 0;
  int firstBleed = 0;
};

// The simulator values of the last tick that the steps and the thrust
// reference commands compute with.
struct ThrustInputs {
  bool onGround = true;
  double machRaw = 0;  // token 64, Mach x 20480
  double mach = 0;
  double altitudeFt = 0;
  double outsideAirTemperature = 0;  // deg C
  double inletTemperature = 0;       // T2, deg C
  double flap = 0;                   // token 329
  double spoiler = 0;                // token 326
  double ambientPressure = 0;        // token 348, 16384 at sea level
  int32_t tickNow = 0;               // token 1
  double airspeed = 0;               // calibrated, kt
  double verticalSpeedFpm = 0;       // token 65
};

struct ThrustState {
  ThrustInputs inputs;
  LimitFlags flags;
  double targetSpeed = 0;  // kt
  double leverLeft = 0, leverRight = 0;  // lever counts, 163.84 per percent
  double n1Left = 0, n1Right = 0;
  AirspeedTrend trend;
  // Flight-phase limit.
  bool takeoffLimitActive = false;
  bool goAroundLimitActive = false;
  bool goAroundArmed = true;
  bool firstAirborneTick = false;
  int32_t phaseStartTick = kNoTick;
  bool retardArmed = false;
  // Change detection.
  int32_t lastAutothrottleMode = 0;
  int32_t lastPitchMode = 0;
  int32_t lastVnavPhase = 0;
  double lastLeverPercent = 0;  // of the N1 command, 0 = none
  // Position of the last speed-hold step (stopped simulation detection).
  double lastLatitudeRaw = 0;
  double lastLongitudeRaw = 0;
};

struct ThrustContext {
  const SystemsBlock* block = nullptr;
  const PerformanceModel* model = nullptr;
  const AirDataRecord* airData = nullptr;
  ThrustState* state = nullptr;
  ThrustLeverRange* leverRange = nullptr;
  const int32_t* leftBusPower = nullptr;  // 2 = powered
};

}  // namespace acsys
