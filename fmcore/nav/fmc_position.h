// The FMC position: from the inertial reference units in NAV, each corrected by
// its bias, or, while the auto-tuned radios give a fix, from the simulator's
// position, which then also sets the biases. Keeps LAST POS and posts VERIFY
// POSITION and IRS NAV ONLY.
#pragma once

#include <cstdint>

#include "common/fmc/fmc_state_record.h"
#include "common/systems/irs_record.h"
#include "fmcore/nav/tuning_sources.h"
#include "fmcore/state/tick_states.h"
#include "host/win/windows.h"


inline constexpr double VERIFY_POSITION_NM = 12.0;
inline constexpr DWORD RADIO_LOSS_GRACE_MS = 720000;  // 12 minutes

// What the position task reads and keeps: the state record (position, LAST POS,
// biases, the message flag), its own memory, the IRS (null while not bound), the
// radios that may give a fix, and the scratchpad and its put-aside copy
// (char[25] each) its two messages go to.
struct FmcPositionParts {
  FmcStateRecord& state;
  FmcPositionState& position;
  const IrsRecord* irs;
  TuningSources tuning;
  char* scratchpad;
  char* savedScratchpad;
};

// Simulator latitude and longitude in degrees.
void UpdateFmcPosition(const FmcPositionParts& parts, double simLatDeg, double simLonDeg);
// Whether the auto-tuned VOR receivers give a radio position.
int32_t RadioUpdateAvailable(const TuningSources& sources);
