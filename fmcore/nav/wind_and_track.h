// Wind and track from the air data, each tick: true airspeed, the current wind
// (true and magnetic direction, speed), ground speed and magnetic track, read by
// the pages, the route tasks and guidance.
#pragma once

#include "common/systems/systems_record.h"
#include "fmcore/state/wind_track_state.h"

// The simulator values the computation takes, in the simulator's units.
struct WindInputs {
  double trueHeadingDeg = 0;
  double magneticHeadingDeg = 0;
  double magneticVariationDeg = 0;
  double windEastMs = 0;  // wind velocity, pointing where the wind blows to
  double windNorthMs = 0;
  double onGround = 0;
};

// Fills w; the true airspeed comes from the air data acsys publishes (kept while
// systems, or its air data, is not bound).
void ComputeWindAndTrack(WindAndTrack& w, const SystemsRecord* systems, const WindInputs& in);
