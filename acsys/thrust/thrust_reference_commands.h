// The thrust reference selections of the thrust mode select panel and the
// takeoff speeds command. They are run by the command mailbox codes (82-89 and
// 501) and key bindings; each does nothing while a record it needs is not bound.
#pragma once

#include "acsys/thrust/thrust_state.h"

namespace acsys {

// TO/GA: go-around in the air, takeoff (or the assumed-temperature N1) on the
// ground; clears a derate.
void SelectTakeoffGoAroundThrust(const ThrustContext& c);
void SelectClimbThrust(const ThrustContext& c);
void SelectContinuousThrust(const ThrustContext& c);
void SelectCruiseThrust(const ThrustContext& c);
// On the ground an entered assumed temperature and the takeoff speeds are
// cleared first, even when the toggle itself is refused.
void ToggleDerate1(const ThrustContext& c);
void ToggleDerate2(const ThrustContext& c);
// Steps the assumed temperature by +1 or -1 deg C (takeoff reference only).
void StepAssumedTemperature(const ThrustContext& c, int step);

// The speed bugs from the reference speeds at the FMC's gross weight and takeoff
// flaps; on the ground V2 also becomes the MCP speed.
void SetTakeoffSpeeds(const ThrustContext& c);

}  // namespace acsys
