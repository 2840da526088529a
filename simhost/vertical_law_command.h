// The systems module's autopilot commands the stand-in aircraft's vertical path:
// its pitch command read as the aircraft's vertical law.
#pragma once

#include "host/sim/aircraft/aircraft.h"
#include "peers/systems/flight_controls.h"

namespace sim {

aircraft::VerticalLaw ToVerticalLaw(const systems::PitchCommand& c);

}  // namespace sim
