// Cost of one call of the magnetic model and of the distance/course pair, the
// two navigation operations the pages and the guidance tick call most.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "common/geo/angle_units.h"
#include "common/geo/julian_day.h"
#include "common/geo/magnetic_variation.h"
#include "fmcore/nav/geodesy.h"

namespace {

struct Pair { double lat1, lon1, lat2, lon2; };

// The fixed seed gives both benchmarks the same 1024 points in each run; latitudes stop 10 degrees
// short of the poles.
std::vector<Pair> RandomPairs() {
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> lat(-80, 80), lon(-180, 180);
  std::vector<Pair> pairs(1024);
  for (Pair& p : pairs) p = {lat(rng), lon(rng), lat(rng), lon(rng)};
  return pairs;
}

void BM_MagneticVariation(benchmark::State& state) {
  const std::vector<Pair> points = RandomPairs();
  // Worked out once here, so the loop times the model and the angle conversions but not the date.
  const int day = JulianDay(89, 1, 1);
  size_t i = 0;
  for (auto _ : state) {
    // The mask wraps the index because 1024 is a power of two: i = 1024 gives 0 again. Another
    // vector size needs another mask.
    const Pair& p = points[i++ & 1023];
    benchmark::DoNotOptimize(
        MagneticVariation(DegToRad(p.lat1), DegToRad(p.lon1), 0.0, day, IGRF_1995, nullptr));
  }
}
BENCHMARK(BM_MagneticVariation);

void BM_DistanceAndCourse(benchmark::State& state) {
  const std::vector<Pair> pairs = RandomPairs();
  size_t i = 0;
  for (auto _ : state) {
    const Pair& p = pairs[i++ & 1023];
    float distance = 0, course = 0;
    DistanceAndCourse(p.lat1, p.lon1, p.lat2, p.lon2, distance, course);
    // Both results are kept, so the compiler cannot drop the work as unused.
    benchmark::DoNotOptimize(distance);
    benchmark::DoNotOptimize(course);
  }
}
BENCHMARK(BM_DistanceAndCourse);

}  // namespace
