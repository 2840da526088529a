// The N1 search of level flight (see the source file): the net thrust at the
// N1 where it first exceeds the drag, searched from the continuous limit.
#pragma once

class NetThrustAtCondition;

// Where a search stopped (steps from where each of its loops starts; -1: not
// known). The searches of one walk stop about where the one before did: a
// search given it probes there first, and finds the same thrust.
struct LevelThrustHint {
  int down = -1;
  int up = -1;
};

// `thrust` is the thrust at `limit`, at least `drag`. A hint (null: none) is
// probed first and then holds where this search stopped.
double LevelThrust(const NetThrustAtCondition& thrustAt, double limit, double thrust, double drag,
                   LevelThrustHint* hint = nullptr);
