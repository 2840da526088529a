// The display's brightness: clamped at install, faded one step a drawn frame
// toward the knob, and restarted when the display is unpowered or failed.
#pragma once

#include <cstdint>

#include "common/display/display_gauge_frame.h"
#include "common/systems/electrical_record.h"
#include "common/systems/systems_record.h"

constexpr int EICAS_FAIL_FLAG_INDEX = 4;
constexpr int32_t EICAS_DISPLAY_POWERED = 2;

// One brightness state for all instances of the module.
using EicasBrightness = DisplayBrightness;

// At install: brings the knob's record value into 0..32 (negative restarts at 5).
// Before the first connect there is no record and the state keeps its start.
void ClampBrightnessAtInstall(SystemsRecord* systems, EicasBrightness& state);

// One drawn frame: false when the display must be black (no power record, power
// other than 2, or the display's failure flag); otherwise the brightness moved
// one step toward the knob and the paint follows it.
bool StepBrightness(EicasBrightness& state, const SystemsRecord& systems, const ElectricalRecord* electrical);
