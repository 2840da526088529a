// Each timed call's own time, for benchmarks whose budget holds call by call
// (a display frame, a prediction run): the median and the 95th percentile of a
// run, the 95th percentile's share of the budget and the slowest, as counters.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

class CallTimes {
 public:
  void Start() { start_ = std::chrono::steady_clock::now(); }
  void Stop() { seconds_.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count()); }

  // "median_us", "p95_us", "p95_of_budget" (1.0: the whole budget) and the
  // slowest, "max_us".
  void Report(benchmark::State& state, double budgetSeconds) {
    if (seconds_.empty()) return;
    std::sort(seconds_.begin(), seconds_.end());
    const double median = At(0.5), p95 = At(0.95);
    state.counters["median_us"] = median * 1e6;
    state.counters["p95_us"] = p95 * 1e6;
    state.counters["p95_of_budget"] = p95 / budgetSeconds;
    state.counters["max_us"] = seconds_.back() * 1e6;
  }

 private:
  // The smallest time that a share p of the calls do not exceed.
  double At(double p) const {
    const auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(seconds_.size())));
    return seconds_[std::min(std::max<size_t>(rank, 1), seconds_.size()) - 1];
  }

  std::chrono::steady_clock::time_point start_;
  std::vector<double> seconds_;
};
