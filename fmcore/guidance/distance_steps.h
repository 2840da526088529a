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

// The steps flown so far: flown on to a farther distance, they are the very
// steps a run to that distance from the start flies (each step depends only on
// the altitude it starts at, and the steps go on while short of the distance).
// `sample(h)` gives one step's `climb` (ft), `gs` (kt) and `fuel` at altitude h.
template <typename SampleAt>
class DistanceSteps {
 public:
  DistanceSteps(SampleAt sample, double start) : sample_(sample), h_(start) {}

  // Flies on while short of `distance`.
  void FlyTo(double distance) {
    for (; distance > flown_ && steps_ < kMaxIntegratorSteps; ++steps_) {
      a_ = sample_(h_);
      b_ = sample_(h_ + a_.climb);
      fuelSum_ += (a_.fuel + b_.fuel) / 2.0;
      flown_ += (a_.gs + b_.gs) / 2.0 / kStepsPerHour;
      minutes_ += kStepMinutes;
      h_ += (a_.climb + b_.climb) / 2.0;
    }
  }

  // The run to `distance`, once flown to it: the overshoot of the last step taken back.
  DistanceRun RunTo(double distance) const {
    double minutes = minutes_;
    DistanceRun run{h_, 0.0, fuelSum_};
    if (flown_ > distance) {
      const double k = kStepsPerHour * (flown_ - distance) / ((a_.gs + b_.gs) / 2.0);
      run.endAltitude = h_ - k * (a_.climb + b_.climb) / 2.0;
      run.fuel -= k * (a_.fuel + b_.fuel) / 2.0;
      minutes -= k * kStepMinutes;
    }
    run.hours = minutes / 60.0;
    return run;
  }

 private:
  static constexpr double kStepsPerHour = 240.0;
  static constexpr double kStepMinutes = 0.25;
  SampleAt sample_;
  double h_;
  double flown_ = 0.0, minutes_ = 0.0, fuelSum_ = 0.0;
  int steps_ = 0;
  decltype(sample_(0.0)) a_{}, b_{};
};

template <typename SampleAt>
DistanceRun FlyDistanceInSteps(SampleAt sample, double start, double distance) {
  DistanceSteps<SampleAt> steps(sample, start);
  steps.FlyTo(distance);
  return steps.RunTo(distance);
}
