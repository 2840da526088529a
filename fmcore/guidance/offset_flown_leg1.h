// Leg 1 toward which an offset was flown. The crew may end the offset short
// of the fix: the aircraft, still miles off the route, comes abeam the fix
// across the route's line through it before it is back on the route, and
// holds the fix's constraints to there, as it would have on the offset.
#pragma once

struct GuidanceState;
struct RouteLeg;
struct RouteRecord;

// Notes leg 1 while an offset is flown toward it; forgets it once another leg
// is leg 1 (or there is none).
void KeepOffsetFlownLeg1(GuidanceState& g, const RouteRecord& route, const RouteLeg* leg1);

// An offset was flown toward leg 1 and has ended since.
bool OffsetEndedBeforeLeg1(const GuidanceState& g, const RouteRecord& route, const RouteLeg& leg1);

// The route's course through leg 1's fix (degrees true): the mean of the
// course in from the FROM point and the course out (the course in where the
// route turns back on itself, the one there is where it has only one).
double CourseThroughLeg1(const RouteRecord& route, const RouteLeg& leg1);

// The distance along the course into leg 1 until its fix comes abeam across
// the route's line through it, the line its offset point lies on (0 once past
// it). On the route or on the offset it is the way to the fix or to its offset
// point; joining the offset or turning back from it, the aircraft crosses the
// line anywhere between the two, and slanting across the course flies no less.
double ToLeg1AbeamOfRoute(const RouteRecord& route, const RouteLeg& leg1, double lat, double lon);
