// Flying a given distance in 15-second steps, shared by the climb and descent
// integrators: each step is the mean of the profile sampled at its start and at
// its predicted end, and the last step's overshoot is taken back.
#pragma once

#include "fmcore/guidance/point_mass.h"

struct DistanceRun {
  double endAltitude = 0.0;  // ft
  double hours = 0.0;
  double fuel = 0.0;
};

// `sample(h)` gives one step's `climb` (ft), `gs` (kt) and `fuel` at altitude h.
template <typename SampleAt>
DistanceRun FlyDistanceInSteps(SampleAt sample, double start, double distance) {
  constexpr double kStepsPerHour = 240.0;
  constexpr double kStepMinutes = 0.25;
  double h = start, flown = 0.0, minutes = 0.0, fuelSum = 0.0;
  decltype(sample(start)) a{}, b{};
  for (int steps = 0; distance > flown && steps < kMaxIntegratorSteps; ++steps) {
    a = sample(h);
    b = sample(h + a.climb);
    fuelSum += (a.fuel + b.fuel) / 2.0;
    flown += (a.gs + b.gs) / 2.0 / kStepsPerHour;
    minutes += kStepMinutes;
    h += (a.climb + b.climb) / 2.0;
  }
  DistanceRun run{h, 0.0, fuelSum};
  if (flown > distance) {
    const double k = kStepsPerHour * (flown - distance) / ((a.gs + b.gs) / 2.0);
    run.endAltitude = h - k * (a.climb + b.climb) / 2.0;
    run.fuel -= k * (a.fuel + b.fuel) / 2.0;
    minutes -= k * kStepMinutes;
  }
  run.hours = minutes / 60.0;
  return run;
}
