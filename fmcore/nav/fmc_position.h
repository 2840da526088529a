// The FMC position: from the inertial reference units in NAV, each corrected by
// its bias, or, while the auto-tuned radios give a fix, from the simulator's
// position, which then also sets the biases. Keeps LAST POS and posts VERIFY
// POSITION and IRS NAV ONLY.
#pragma once

#include <cstdint>

#include "fmcore/state/fmc_module_state.h"
#include "host/win/windows.h"


inline constexpr double VERIFY_POSITION_NM = 12.0;
inline constexpr DWORD RADIO_LOSS_GRACE_MS = 720000;  // 12 minutes

// Simulator latitude and longitude in degrees.
void UpdateFmcPosition(FmcModule& m, double simLatDeg, double simLonDeg);
// Whether the auto-tuned VOR receivers give a radio position.
int32_t RadioUpdateAvailable(const FmcModule& m);
