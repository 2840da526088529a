// The 500 ms guidance cycle: refreshes the guidance's view of the aircraft,
// picks the route flown, flies it laterally and vertically and starts the route
// predictions when they are due. It returns the guidance outputs; the module's
// guidance timer reads the simulator, calls it and publishes them in the
// systems record.
#pragma once

#include "fmcore/guidance/guidance_outputs.h"
#include "fmcore/guidance/lnav_parts.h"
#include "fmcore/guidance/vnav_phase_support.h"
#include "fmcore/nav/wind_and_track.h"

struct FmcModule;
struct RouteRecord;

// What the timer reads from the simulator each tick.
struct GuidanceTickInputs {
  double altitudeFt = 0.0;
  double latDeg = 0.0, lonDeg = 0.0;  // simulator position
  double verticalSpeedFpm = 0.0;
  double mach = 0.0;
  double flapHandle = 0.0;  // 0..16384
  double gearHandle = 0.0;  // 0..16384
  WindInputs wind;
};

// From the outputs last published; returns them as this cycle leaves them
// (unchanged when the cycle does not run).
GuidanceOutputs RunGuidanceTick(FmcModule& m, const GuidanceTickInputs& in, const GuidanceOutputs& published);

// Lateral guidance with leg sequencing and holds over the flown route; false
// when one of its events ends the tick.
bool FlyLateralGuidance(LnavParts& lnav, RouteRecord& route, GuidanceOutputs& out);
// Takes NOT ON INTERCEPT HDG off the scratchpad when it is what shows there.
void WithdrawInterceptMessage(const ScratchpadLine& messages);
// Vertical guidance over the flown route (null: none active).
void FlyVerticalGuidance(const VnavParts& parts, RouteRecord* route, GuidanceOutputs& out);

// The parts of the module each step flies with; the module must have its
// systems and autoflight records bound.
LnavParts LnavPartsOf(FmcModule& m);
VnavParts VnavPartsOf(FmcModule& m);
