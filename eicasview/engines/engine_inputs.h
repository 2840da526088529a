// What the engine renderers read in one frame, gathered from the shared records
// with a fallback for each record that is not there.
#pragma once

#include <cstdint>
#include <optional>

#include "eicasview/frame/eicas_state.h"

struct PerformanceModel;

struct EngineInputs {
  double n1 = 0;      // percent
  double lever = 0;   // thrust lever percent, negative in reverse
  double egt = 0;     // deg C
  double fuelFlow = 0;
  int32_t startPhase = 0;
  bool condition = true;  // E(k): arm switch on and no failure state 1, or no arm record
  bool antiIce = false;
  bool Reverse() const { return lever < 0; }
};

struct EnginesFrame {
  EngineInputs engine[EICAS_ENGINE_COUNT];
  int32_t thrustReferenceMode = 0;
  int32_t derate = 0;
  double n1Limit = 0, n1Target = 0, n1LimitGroundAir = 0;
  std::optional<int> assumedTemp;  // none without the ACT performance record
  int32_t vnavPhase = 0;
  bool autoflightKnown = false;
  int32_t pitchMode = 0;
  int32_t autothrottleMode = 0;
  const PerformanceModel* model = nullptr;  // none while acsys is not loaded
  double mach = 0, celsius = 0, altitudeFt = 0;
};

// Needs m.systems (the frame draws only with it).
EnginesFrame GatherEngines(const EicasModule& m);

// The N1 the lever model gives for the engine's thrust lever; none without a
// performance model or for a result that is not a number.
std::optional<double> CommandN1(const EnginesFrame& f, int engine);
