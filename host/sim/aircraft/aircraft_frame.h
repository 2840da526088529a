// The aircraft inside the simulator stand-in: the throttle key event moves both
// lever tokens, and at the start of every frame the aircraft takes its levers and
// handles from the tokens, steps one frame period and writes its tokens back.
#pragma once

#include "host/sim/aircraft/aircraft.h"

namespace sim {
class Simulator;
}

namespace sim::aircraft {

// The aircraft must outlive the simulator's frames (or be detached).
void AttachToSimulator(Aircraft& aircraft, Simulator& simulator);
void DetachFromSimulator(Simulator& simulator);
// Writes the levers and every aircraft token now (after a start).
void PublishAircraft(const Aircraft& aircraft, Simulator& simulator);

}  // namespace sim::aircraft
