// The N1 search of level flight (see the source file): the net thrust at the
// N1 where it first exceeds the drag, searched from the continuous limit.
#pragma once

class NetThrustAtCondition;

// `thrust` is the thrust at `limit`, at least `drag`.
double LevelThrust(const NetThrustAtCondition& thrustAt, double limit, double thrust, double drag);
