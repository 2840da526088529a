// The 200 ms thrust management: thrust reference mode and N1 limits, the
// autothrottle, the airspeed trend, the liftoff tick and the slew flag.
#pragma once

#include "acsys/thrust/thrust_state.h"

namespace acsys {

// The work of one tick past the simulation gate.
void RunThrustTick(const ThrustContext& c);

// Module start: the levers from the published lever positions, the lever range
// and the flight-phase state at their start values.
void InitialiseThrust(const ThrustContext& c);

}  // namespace acsys
