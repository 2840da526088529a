// Searches over the route and the navigation data that the predictions run:
// the next climb constraint the aircraft can make, and the six airports
// nearest the present position.
#pragma once

#include <cstdint>

struct FmcModule;
struct GuidanceOutputs;
struct RouteLeg;
struct RouteRecord;

// From start (reached after startDistance nm) along the legs within the climb
// distance (and every SID leg), the first altitude constraint other than ABOVE
// that a climb at the ACT gross weight from altitude can make; null when none.
// Sets the ACT climb speed cap from the speed constraints met on the way. An AT
// or ABOVE constraint that cannot be made posts UNABLE NEXT ALT when
// postMessage is 1, once per waypoint name. limitDistance is not used.
RouteLeg* FindClimbConstraint(FmcModule& m, RouteLeg* start, const RouteRecord* route, float startDistance,
                              int32_t altitude, double climbDistance, float limitDistance, int32_t postMessage);

// Fills the six nearest airports of the guidance outputs (nearest first, the
// active route's destination left out) from the airport arrays acsys
// publishes, seen from the guidance's present position; nothing is done while
// there are none.
void FindNearestAirports(const FmcModule& m, GuidanceOutputs& out);
