// The module's own thrust state as a context for the thrust steps and commands.
#pragma once

#include "acsys/thrust/thrust_state.h"

namespace acsys {

ThrustContext ModuleThrustContext();

}  // namespace acsys
