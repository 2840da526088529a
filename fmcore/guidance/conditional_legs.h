// The flight-dependent end points of a route's procedure legs (a course to a DME
// distance or a radial, an intercept, a climb to an altitude, vectors), computed
// again each main tick from the aircraft's present state.
#pragma once

struct RouteRecord;

// The altitude and true airspeed it needs are the guidance tick's and the wind
// task's own; trueHeading in degrees, 0-360.
void UpdateConditionalLegs(RouteRecord& route, float trueHeading);
