// What the flown hold tests share: a hold at a fix of the route entered with
// its outbound course where the entry kind wants it from the track, and EXIT
// HOLD pressed on the HOLD page and executed.
#pragma once

#include "tests/flight_harness/flight_harness.h"
#include "tests/flight_harness/harness_routes.h"

namespace flight {

// HOLD AT leg 1 of the route being built, its inbound course set so that the
// outbound course lies `outboundFromTrack` degrees clockwise of the magnetic
// track of `trackTrue`, turns `turn` ("R" or "L"); false when refused.
bool EnterHoldFromTrack(FlightHarness& h, HarnessRoutes& routes, double trackTrue, double outboundFromTrack,
                        const char* turn);

// EXIT HOLD (6R on the HOLD page) and EXEC; false when EXEC is refused.
bool ArmHoldExitAndExecute(FlightHarness& h, HarnessRoutes& routes);

}  // namespace flight
