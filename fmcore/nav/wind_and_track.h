// Wind and track from the air data, each tick: true airspeed, the current wind
// (true and magnetic direction, speed), ground speed and magnetic track, read by
// the pages, the route tasks and guidance.
#pragma once

#include "fmcore/state/fmc_module_state.h"

// The simulator values the computation takes, in the simulator's units.
struct WindInputs {
  double trueHeadingDeg = 0;
  double magneticHeadingDeg = 0;
  double magneticVariationDeg = 0;
  double windEastMs = 0;  // wind velocity, pointing where the wind blows to
  double windNorthMs = 0;
  double onGround = 0;
};

// Fills m.windTrack; the true airspeed comes from the air data acsys publishes.
void ComputeWindAndTrack(FmcModule& m, const WindInputs& in);
