// What the guidance benchmarks share: the share of the 100 ms tick each reports
// ("tick_share" = mean time per call / 100 ms, timed in the same run) and the
// sample aircraft's performance model, read once.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "common/acsys/performance_model.h"

inline constexpr double kTickSeconds = 0.1;

// Times what lies between Start and Stop (once around the loop, or around the
// measured call of each iteration) and stores the mean time per iteration as a
// fraction of the tick, and with a budget (seconds) as a fraction of it
// ("budget_share").
class TickShare {
 public:
  explicit TickShare(benchmark::State& state, double budgetSeconds = 0.0)
      : state_(state), budgetSeconds_(budgetSeconds) {}
  void Start() { start_ = std::chrono::steady_clock::now(); }
  void Stop() { elapsed_ += std::chrono::steady_clock::now() - start_; }
  ~TickShare() {
    const double perCall = std::chrono::duration<double>(elapsed_).count() /
                           static_cast<double>(std::max<benchmark::IterationCount>(state_.iterations(), 1));
    state_.counters["tick_share"] = perCall / kTickSeconds;
    if (budgetSeconds_ > 0.0) state_.counters["budget_share"] = perCall / budgetSeconds_;
  }

 private:
  benchmark::State& state_;
  double budgetSeconds_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::duration elapsed_{};
};

// The sample aircraft's model, read from data/aircraft as acsys reads it.
PerformanceModel& SampleModel();
