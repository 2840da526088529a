// The 30 s one-shot timer of an APPROACH REF gross weight entry: when it fires
// the FMC gross weight and fresh VREFs return. Every entry starts it afresh; the
// module end stops it, so nothing fires into an unloaded module.
#pragma once

#include "fmcore/state/fmc_module_state.h"
#include "host/win/windows.h"

inline constexpr UINT APPROACH_WEIGHT_TIMEOUT_MS = 30000;

// The timer procedure (no window; its arguments are not read).
void ApproachWeightTimeout(HWND hwnd, UINT msg, UINT_PTR id, DWORD time);
// Starts the timer afresh when an entry asked for it since the last call.
void ServeApproachWeightTimer(FmcModule& m);
void StopApproachWeightTimer(FmcModule& m);
