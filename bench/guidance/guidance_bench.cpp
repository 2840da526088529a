// Cost of the route predictions on routes of 50, 100 and 200 legs (winds on
// every leg, constraints on many) in each VNAV phase, normal and reset runs (a
// reset run here repeats for a chain of missed descent constraints), with
// their share of the 1 ms budget of a run, of the worst-case
// descent path, and of the nearest-airport search on a world-scale airport
// array. Each reports, from the same run, its share of the 100 ms tick
// ("tick_share" = mean time per call / 100 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/support/call_times.h"
#include "bench_support.h"
#include "common/fmc/fmc_state_enums.h"
#include "fmcore/guidance/descent_path.h"
#include "fmcore/guidance/route_predictions.h"
#include "fmcore/module/guidance_publish.h"
#include "fmcore/guidance/route_searches.h"
#include "fmcore/nav/leg_list.h"
#include "route_setup.h"
#include "world_places.h"
#include "world_rng.h"

namespace {

// One run of the route predictions is held to 1 ms ("budget_share" = mean
// time per call / 1 ms, from the same run).
constexpr double kPredictionBudgetSeconds = 0.001;

void BM_ComputeRoutePredictions(benchmark::State& state) {
  RouteSetup s(12.0, RouteShape::kBenchRoute, static_cast<int32_t>(state.range(2)));
  s.Phase(static_cast<int32_t>(state.range(0)));
  const int32_t reset = static_cast<int32_t>(state.range(1));
  GuidanceOutputs out = PublishedGuidanceOutputs(s.systems);
  TickShare share(state, kPredictionBudgetSeconds);
  share.Start();
  for (auto _ : state) {
    ComputeRoutePredictions(s.m, &s.route, reset, out);
    benchmark::DoNotOptimize(s.m.perfAct.destinationFuel);
  }
  share.Stop();
}
// Each phase on routes of 50, 100 and 200 legs, so the growth with the
// route's length shows, and the reset runs on 200.
void PredictionArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"phase", "reset", "legs"});
  for (int64_t phase : {VNAV_CLIMB, VNAV_CRUISE, VNAV_DESCENT}) {
    for (int64_t legs : {50, 100, 200}) b->Args({phase, 0, legs});
    b->Args({phase, 1, RouteSetup::kLegs});
  }
}
BENCHMARK(BM_ComputeRoutePredictions)->Apply(PredictionArgs)->Unit(benchmark::kMicrosecond);

// The route predictions on 200 legs over the shapes a route takes: the bench's
// route above (the reference), few constraints, a constraint on every leg, the
// chain of four missed descent constraints, winds on every leg; each phase,
// normal and repeated run. The budget of a run is 1 ms: the median and the 95th
// percentile per run, and the percentile's share of the budget (above 1: over
// budget), all from the same run as the reference route's.
void BM_RoutePredictionShapes(benchmark::State& state) {
  RouteSetup s(12.0, static_cast<RouteShape>(state.range(0)));
  s.Phase(static_cast<int32_t>(state.range(1)));
  const int32_t reset = static_cast<int32_t>(state.range(2));
  GuidanceOutputs out = PublishedGuidanceOutputs(s.systems);
  CallTimes times;
  for (auto _ : state) {
    times.Start();
    ComputeRoutePredictions(s.m, &s.route, reset, out);
    benchmark::DoNotOptimize(s.m.perfAct.destinationFuel);
    times.Stop();
  }
  times.Report(state, kPredictionBudgetSeconds);
}
void PredictionShapeArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"shape", "phase", "reset"});
  for (RouteShape shape : {RouteShape::kBenchRoute, RouteShape::kFewConstraints, RouteShape::kEveryLeg,
                           RouteShape::kMissedChain, RouteShape::kWindsEveryLeg})
    for (int64_t phase : {VNAV_CLIMB, VNAV_CRUISE, VNAV_DESCENT})
      for (int64_t reset : {0, 1}) b->Args({static_cast<int64_t>(shape), phase, reset});
}
BENCHMARK(BM_RoutePredictionShapes)->Apply(PredictionShapeArgs)->Unit(benchmark::kMicrosecond);

// 300-nm legs with a constraint on every leg and speed constraints between.
void BM_BuildDescentPathWorstCase(benchmark::State& state) {
  RouteSetup s(300.0, RouteShape::kEveryLeg);
  RouteLeg* target = FindLeg(s.route.legs, 20);
  TickShare share(state);
  share.Start();
  for (auto _ : state) {
    double d = 0, t = 0, f = 0;
    BuildDescentPath(s.m.perfAct, 300.0, 41000, target->altitude, &d, &t, &f, &s.systems, &s.m.perfAct, &s.route,
                     target);
    benchmark::DoNotOptimize(d);
  }
  share.Stop();
}
BENCHMARK(BM_BuildDescentPathWorstCase)->Unit(benchmark::kMicrosecond);

// 40,000 airports where the world generator puts them, in latitude order.
struct AirportArrays {
  std::vector<float> lat, lon;
  std::vector<char> ident;
  AirportArrays() {
    worldgen::WorldRng rng(767);
    worldgen::PlaceSampler places(rng);
    std::vector<worldgen::Place> all(40000);
    for (worldgen::Place& p : all) p = places.Sample();
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.lat < b.lat; });
    for (size_t i = 0; i < all.size(); ++i) {
      lat.push_back(static_cast<float>(all[i].lat));
      lon.push_back(static_cast<float>(all[i].lon));
      char id[AIRPORT_IDENT_STRIDE] = {};
      std::snprintf(id, sizeof id, "%04zu", i % 10000);
      ident.insert(ident.end(), id, id + AIRPORT_IDENT_STRIDE);
    }
  }
};

void BM_FindNearestAirports(benchmark::State& state) {
  static AirportArrays airports;
  RouteSetup s;
  s.systems.navDatabase.airportLat = airports.lat.data();
  s.systems.navDatabase.airportLon = airports.lon.data();
  s.systems.navDatabase.airportIdent = airports.ident.data();
  s.systems.navDatabase.airportCount = static_cast<int32_t>(airports.lat.size());
  s.m.guidance.lat = 50.0;  // central Europe: a dense region
  s.m.guidance.lon = 8.0;
  GuidanceOutputs out = PublishedGuidanceOutputs(s.systems);
  TickShare share(state);
  share.Start();
  for (auto _ : state) {
    FindNearestAirports(s.m.systems, s.m.guidance, ActiveDestination(s.m.fmcState, s.m.routes), out);
    benchmark::DoNotOptimize(out.nearestAirports[0].distance);
  }
  share.Stop();
  state.counters["airports"] = static_cast<double>(airports.lat.size());
}
BENCHMARK(BM_FindNearestAirports)->Unit(benchmark::kMicrosecond);

}  // namespace
