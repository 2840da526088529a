// Small helpers over the simulator's panel services used across the module.
#pragma once

#include <cstdint>

#include "host/gauge/gauges.h"

namespace acsys {

// Integer result of a calculator expression; 0 when it does not compile.
int32_t EvaluateCalculatorInt(const char* expression);

// Sets a named variable by name. Without a name, or for a name the simulator
// does not know, nothing is written (no other variable is touched).
void SetNamedVariable(const char* name, double value);

}  // namespace acsys
