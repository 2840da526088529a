// The user's key assignments for the thrust reference buttons, the lights, the
// RMI switches and the MAG/TRUE switch: each press runs its action once.
#pragma once

#include "acsys/thrust/thrust_state.h"

struct SystemsBlock;

namespace acsys {

void PollSwitchKeyBindings(const SystemsBlock& block, const ThrustContext& thrust);

}  // namespace acsys
