// The side's switches, power and IRS for one frame, each with its fallback
// when the record that holds it is missing.
#pragma once

#include "adiview/frame/eadi_state.h"

void GatherEadiSideInputs(EadiModule& m);

// The simulator's variables the frame reads each drawn frame.
void GatherEadiTokens(EadiModule& m);
