// Searches over the route and the navigation data that the predictions run:
// the next climb constraint the aircraft can make, and the six airports
// nearest the present position.
#pragma once

#include <cstdint>

#include "common/fmc/route_enums.h"
#include "fmcore/state/scratchpad_messages.h"

class ClimbDistanceAhead;
class ClimbDistanceMemo;
struct FmcStateRecord;
struct GuidanceOutputs;
struct GuidanceState;
struct PerfRecord;
struct RouteLeg;
struct RouteRecord;
struct SystemsRecord;

// What the climb constraint search reads and sets: the ACT performance record
// (its climb speed cap), the guidance state (the waypoint UNABLE NEXT ALT was
// last posted for), the systems record (null: not bound) and the scratchpad
// line the message goes to.
struct ClimbSearchParts {
  PerfRecord& perf;
  GuidanceState& g;
  const SystemsRecord* systems;
  ScratchpadLine messages;
  ClimbDistanceMemo* climbs = nullptr;  // the run's climbs (null: none kept)
  // A climb held under the cruise level at `ceiling` ft until the fix
  // `ceilingFix` (null: none): every leg up to that fix lies within the climb,
  // however soon the climb reaches the level, and a cap not under the level
  // is met at it, not levelled at.
  const RouteLeg* ceilingFix = nullptr;
  int32_t ceiling = 0;
};

// From start (reached after startDistance nm) along the legs within the climb
// distance (and every SID leg), the first altitude constraint other than ABOVE
// that a climb at the ACT gross weight from altitude can make; null when none.
// Sets the ACT climb speed cap from the speed constraints met on the way. An AT
// or ABOVE constraint that cannot be made posts UNABLE NEXT ALT when
// postMessage is 1, once per waypoint name. limitDistance is not used.
RouteLeg* FindClimbConstraint(const ClimbSearchParts& parts, RouteLeg* start, const RouteRecord* route,
                              float startDistance, int32_t altitude, double climbDistance, float limitDistance,
                              int32_t postMessage);
// The same with the climb distance flown only as far as the search needs it.
RouteLeg* FindClimbConstraint(const ClimbSearchParts& parts, RouteLeg* start, const RouteRecord* route,
                              float startDistance, int32_t altitude, ClimbDistanceAhead& climbDistance,
                              int32_t postMessage);

// Fills the six nearest airports of the guidance outputs (nearest first, the
// active route's destination left out) from the airport arrays acsys
// publishes, seen from the guidance's present position; nothing is done while
// there are none (or no systems record is bound).
void FindNearestAirports(const SystemsRecord* systems, const GuidanceState& g, const char* destination,
                         GuidanceOutputs& out);
// The destination of the active route, empty without one.
const char* ActiveDestination(const FmcStateRecord& fmcState, const RouteRecord (&routes)[ROUTE_SLOT_COUNT]);
