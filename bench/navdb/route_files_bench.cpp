// Loading the 100-waypoint company route, the same route as a simulator flight
// plan, and a 50-fix airway entry, on the world-scale data against the same on
// the sample world (x_sample: the ratio, measured side by side in one run).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_worlds.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/route_record.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/route_files/airway_file.h"
#include "fmcore/nav/route_files/route_file_access.h"
#include "world_generator.h"

namespace {

using Clock = std::chrono::steady_clock;

// The values are the benchmark's argument: BM_RouteLoadWorldVsSample casts state.range(0) straight
// to this type, so they must stay 0 to 2 in step with DenseRange.
enum class RouteLoad { kCompanyRoute, kFlightPlan, kAirway };

// LoadOnce clears only rte1 between loads; rte2 and fmcState keep whatever a load leaves in them.
RouteRecord rte1{}, rte2{};
FmcStateRecord fmcState{};

// The leg count is taken before ClearRoute, and the clearing leaves the next load to start from an
// emptied route; its time counts as part of the load.
int LoadOnce(NavDatabase& db, RouteLoad what) {
  switch (what) {
    case RouteLoad::kCompanyRoute:
      LoadSaveRouteFile(db, rte1, rte2, fmcState, 0, 1, worldgen::kWorldRouteName, ROUTE_FILE_TEXT);
      break;
    case RouteLoad::kFlightPlan:
      LoadSaveRouteFile(db, rte1, rte2, fmcState, 0, 1, worldgen::kWorldRouteName, ROUTE_FILE_FLIGHT_PLAN);
      break;
    case RouteLoad::kAirway:
      // The search for the airway's line runs on each load, so it is timed together with the
      // reading.
      ReadAirway(db, navbench::kLongAirway, rte1, FindAirwayLine(db, navbench::kLongAirway));
      break;
  }
  const int legs = rte1.legCount;
  ClearRoute(rte1);
  return legs;
}

// Database() and Enter() come before the clock starts, so only the loads are averaged. rounds must
// be above 0, and *legs ends as the last round's count.
double MsPerLoad(navbench::BenchWorld& world, RouteLoad what, int rounds, int* legs) {
  NavDatabase& db = world.Database();
  world.Enter();
  auto t0 = Clock::now();
  for (int i = 0; i < rounds; ++i) *legs = LoadOnce(db, what);
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / rounds;
}

void BM_RouteLoadWorldVsSample(benchmark::State& state) {
  const RouteLoad what = static_cast<RouteLoad>(state.range(0));
  navbench::BenchWorld& world = navbench::WorldScale();
  navbench::BenchWorld& sample = navbench::SampleWorld();
  NavDatabase& db = world.Database();
  // Requested ahead of world.Enter(), so that world is the one entered last when the timed loop
  // starts.
  sample.Database();
  world.Enter();
  int legs = 0;
  for (auto _ : state) benchmark::DoNotOptimize(legs = LoadOnce(db, what));
  int sampleLegs = 0;
  const double worldMs = MsPerLoad(world, what, 20, &legs);
  const double sampleMs = MsPerLoad(sample, what, 20, &sampleLegs);
  state.counters["legs"] = legs;
  state.counters["sample_legs"] = sampleLegs;
  state.counters["world_ms"] = worldMs;
  state.counters["sample_ms"] = sampleMs;
  // At 3 ms against 2 ms this gives 1.5; 0 stands for a sample time too small to divide by.
  state.counters["x_sample"] = sampleMs > 0 ? worldMs / sampleMs : 0;
  state.SetLabel(what == RouteLoad::kCompanyRoute ? "company route" : what == RouteLoad::kFlightPlan ? "flight plan" : "airway");
}
BENCHMARK(BM_RouteLoadWorldVsSample)->DenseRange(0, 2)->ArgName("load")->Unit(benchmark::kMillisecond);

}  // namespace
