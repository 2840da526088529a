// The display's brightness: clamped at install, faded one step a drawn frame
// toward the knob, and restarted when the display is unpowered or failed.
#pragma once

#include <cstdint>

#include "common/systems/electrical_record.h"
#include "common/systems/systems_record.h"

constexpr int32_t EICAS_START_BRIGHTNESS = 5;
constexpr int32_t EICAS_MAX_BRIGHTNESS = 32;
constexpr int EICAS_FAIL_FLAG_INDEX = 4;
constexpr int32_t EICAS_DISPLAY_POWERED = 2;

// One brightness state for all instances of the module.
struct EicasBrightness {
  int32_t drawn = EICAS_START_BRIGHTNESS;  // what the display is drawn with
  int32_t paint = EICAS_START_BRIGHTNESS;  // what the pens were made with
};

// At install: brings the knob's record value into 0..32 (negative restarts at 5).
// Before the first connect there is no record and the state keeps its start.
void ClampBrightnessAtInstall(SystemsRecord* systems, EicasBrightness& state);

// One drawn frame: false when the display must be black (no power record, power
// other than 2, or the display's failure flag); otherwise the brightness moved
// one step toward the knob and the paint follows it.
bool StepBrightness(EicasBrightness& state, const SystemsRecord& systems, const ElectricalRecord* electrical);
