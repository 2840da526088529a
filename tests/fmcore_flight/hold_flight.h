// What the flown hold tests share: a hold at a fix of the route entered with
// its outbound course where the entry kind wants it from the track, and EXIT
// HOLD pressed on the HOLD page and executed.
#pragma once

#include <gtest/gtest.h>

#include "tests/flight_harness/flight_harness.h"
#include "tests/flight_harness/harness_routes.h"

namespace flight {

// HOLD AT leg 1 of the route being built, its inbound course set so that the
// outbound course lies `outboundFromTrack` degrees clockwise of the magnetic
// track of `trackTrue`, turns `turn` ("R" or "L"); false when refused.
bool EnterHoldFromTrack(FlightHarness& h, HarnessRoutes& routes, double trackTrue, double outboundFromTrack,
                        const char* turn);

// How a hold is reached: at a fix of the route with the outbound course this
// far clockwise of the track (a direct, teardrop or parallel entry for right
// turns), or made at the present position (the turn to the outbound course
// begins at once), or at a fix of the route on its own inbound course (a hold
// at a route fix keeps the course in: a direct entry straight over the fix).
enum class HoldMade { kDirect, kTeardrop, kParallel, kPresentPosition, kOnInbound };

// Whether leg 1 of the route flown is a hold.
bool Leg1IsHold(FlightHarness& h);

// From the air start `s` (the aircraft already started there): a route ahead
// on its track, the hold made as `made` turning `turn` ("R" or "L"), flown by
// LNAV until the hold is leg 1. A failure says which step was refused.
::testing::AssertionResult FlyUntilHoldIsLeg1(FlightHarness& h, HarnessRoutes& routes, const AirStart& s,
                                              HoldMade made, const char* turn);

// EXIT HOLD (6R on the HOLD page) and EXEC; false when EXEC is refused.
bool ArmHoldExitAndExecute(FlightHarness& h, HarnessRoutes& routes);

}  // namespace flight
