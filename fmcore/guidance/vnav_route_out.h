// VNAV where the route runs out ahead of the aircraft: leg 1 a discontinuity,
// or no leg left once the last one was passed.
#pragma once

struct GuidanceOutputs;
struct RouteLeg;
struct VnavParts;

// Whether the flown route gives VNAV nothing to plan by from here: no leg 1,
// or a discontinuity at leg 1.
bool RouteRunsOutAhead(const RouteLeg* leg1);

// With no route ahead there is no path, no constraint and no distance to go:
// the commands VNAV gave for the route it had (a descent rate, idle thrust, a
// level-off at a constraint left behind) would be flown on blindly, the speed
// bleeding off at idle. VNAV holds instead what it can still vouch for: the
// altitude the aircraft levels at as it stops (VNAV ALT: it climbs or
// descends no further, so never past the MCP altitude), and the speed VNAV
// last targeted (or the MCP speed the crew selected) on the autothrottle
// (SPD), never below the minimum speed of the flaps. Annunciated as flown,
// it lasts until the crew gives the route a leg 1 again.
void HoldWithoutRouteAhead(const VnavParts& parts, GuidanceOutputs& out);

// Forgets the hold once the route has a leg 1 again.
void EndHoldWithoutRoute(const VnavParts& parts);
