// Each timed call's own time, for benchmarks whose budget holds call by call
// (a display frame, a prediction run): the median and the 95th percentile of a
// run, the 95th percentile's share of the budget and the slowest, as counters.
// Elapsed time, and the thread's own processor time beside it: on a shared
// machine the elapsed time of a call holds the time other programs ran in it.
#pragma once

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

class CallTimes {
 public:
  void Start() {
    cpuStart_ = ThreadSeconds();
    start_ = std::chrono::steady_clock::now();
  }
  void Stop() {
    seconds_.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count());
    cpuSeconds_.push_back(ThreadSeconds() - cpuStart_);
  }

  // "median_us", "p95_us", "p95_of_budget" (1.0: the whole budget) and the
  // slowest, "max_us"; of the thread's processor time "cpu_median_us" and
  // "cpu_p95_us".
  void Report(benchmark::State& state, double budgetSeconds) {
    if (seconds_.empty()) return;
    std::sort(seconds_.begin(), seconds_.end());
    std::sort(cpuSeconds_.begin(), cpuSeconds_.end());
    const double median = At(seconds_, 0.5), p95 = At(seconds_, 0.95);
    state.counters["median_us"] = median * 1e6;
    state.counters["p95_us"] = p95 * 1e6;
    state.counters["p95_of_budget"] = p95 / budgetSeconds;
    state.counters["max_us"] = seconds_.back() * 1e6;
    state.counters["cpu_median_us"] = At(cpuSeconds_, 0.5) * 1e6;
    state.counters["cpu_p95_us"] = At(cpuSeconds_, 0.95) * 1e6;
  }

 private:
  static double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }
  // The smallest time that a share p of the calls do not exceed.
  static double At(const std::vector<double>& sorted, double p) {
    const auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size())));
    return sorted[std::min(std::max<size_t>(rank, 1), sorted.size()) - 1];
  }

  std::chrono::steady_clock::time_point start_;
  double cpuStart_ = 0;
  std::vector<double> seconds_, cpuSeconds_;
};
