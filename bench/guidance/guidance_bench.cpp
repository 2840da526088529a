// Cost of the route predictions on a 200-leg route (winds on every leg,
// constraints on many) in each VNAV phase, normal and reset runs (a reset run
// here repeats for a chain of missed descent constraints), of the worst-case
// descent path, and of the nearest-airport search on a world-scale airport
// array. Each reports, from the same run, its share of the 100 ms tick
// ("tick_share" = mean time per call / 100 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/acsys/descent_path_buffer.h"
#include "common/acsys/performance_model.h"
#include "common/aircraft/build_performance_model.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/descent_path.h"
#include "fmcore/guidance/route_predictions.h"
#include "fmcore/guidance/route_searches.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/leg_editing/leg_creation.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/record_defaults.h"
#include "host/win/host.h"
#include "bench_support.h"
#include "world_places.h"
#include "world_rng.h"

namespace {

void Constrain(RouteLeg& leg, int16_t kind, int32_t altitude, int32_t above = 0) {
  leg.constraintFlags &= 0xFFFF0000u;
  leg.altitudeKind = kind;
  leg.altitude = altitude;
  leg.altitudeAbove = above;
}

void ConstrainSpeed(RouteLeg& leg, float speed) {
  leg.constraintFlags &= 0x0000FFFFu;
  leg.speed = speed;
}

// The module, its records and a 200-leg route west from 50N 8E: SID legs with
// ABOVE/AT constraints, 180 airway legs with winds at four levels, a STAR with
// constraints on most legs (some ABOVE constraints high enough to be missed),
// the RX fix and the runway.
struct Setup {
  FmcModule m;
  SystemsRecord systems{};
  DescentPathBuffer path{};
  RouteRecord route{};

  explicit Setup(double airwayLegNm = 12.0, bool constrainEveryLeg = false) {
    systems.performanceData = &SampleModel();
    systems.descentPath = &path;
    m.systems = &systems;
    SetPerfDefaults(m.perfAct);
    PerfRecord& p = m.perfAct;
    p.grossWeight = 350;
    p.zfw = 280;
    p.fuel = 70;
    p.costIndex = 100;
    p.cruiseAltitude = 35000;
    p.descentTransitionSpeed = 250;
    p.v2 = 150;
    m.fmcState.utcHours = 12.0;
    m.guidance.lat = 50.0;
    m.guidance.lon = 8.0;
    route.fromLat = route.fromLon = 200.0;
    route.originRunway.runwayLength = 10000;
    route.originRunway.elevation = 400;
    double lat = 50.0, lon = 8.0;
    for (int i = 1; i <= 200; ++i) {
      const bool sid = i <= 6, star = i > 190;
      const double nm = sid ? 8.0 : star ? 12.0 : airwayLegNm;
      ProjectGreatCircle(lat, lon, nm, 270.0, lat, lon);
      const std::string name = i == 199 ? "RX27" : i == 200 ? "RW27L" : "W" + std::to_string(i);
      RouteLeg& leg = *NewLeg(route, lat, lon, sid ? LEG_SID : star ? LEG_STAR : LEG_AIRWAY, name.c_str(), i);
      for (int k = 0; k < 4; ++k) leg.winds[k] = LegWind{5000 + 10000 * k, 20 + 15 * k, (200 + 40 * k + i) % 360, -2000, 1};
      leg.windCount = 4;
      if (constrainEveryLeg) {
        Constrain(leg, ALT_AT, std::max(400, 34000 - 150 * i));
        if (i % 3 == 0) ConstrainSpeed(leg, 240.0f + (i % 7));
      } else if (sid && i % 2 == 0) {
        Constrain(leg, i == 6 ? ALT_AT : ALT_ABOVE, 2000 * i);
      } else if (!sid && !star && i % 10 == 0) {
        Constrain(leg, ALT_ABOVE, 20000);
      } else if (star && i < 199) {
        if (i % 2 == 0) Constrain(leg, ALT_ABOVE, 34000 - 1000 * (i - 190));  // missed: a chain
        if (i == 197) Constrain(leg, ALT_AT, 6000);
        if (i == 195) ConstrainSpeed(leg, 250.0f);
      }
    }
    Constrain(*FindLeg(route.legs, 199), ALT_AT, 3000);
    RouteLeg& runway = *FindLeg(route.legs, 200);
    Constrain(runway, ALT_AT, 400);
    int32_t dirty = 0;
    RecomputeLegGeometry(route, dirty);
    route.destLat = runway.lat;
    route.destLon = runway.lon;
    route.destElevation = 400;
    std::strcpy(route.destRunway.runway, "27L");
  }
  ~Setup() { ClearRoute(route); }

  void Phase(int32_t phase) {
    m.fmcState.vnavPhase = phase;
    const RouteLeg& leg = *FindLeg(route.legs, phase == VNAV_CLIMB ? 1 : phase == VNAV_CRUISE ? 40 : 185);
    m.guidance.lat = leg.lat;
    m.guidance.lon = leg.lon + 0.1;
    m.guidance.altitude = phase == VNAV_CLIMB ? 400.0f : phase == VNAV_CRUISE ? 35000.0f : 30000.0f;
  }
};

void BM_ComputeRoutePredictions(benchmark::State& state) {
  Setup s;
  s.Phase(static_cast<int32_t>(state.range(0)));
  const int32_t reset = static_cast<int32_t>(state.range(1));
  TickShare share(state);
  share.Start();
  for (auto _ : state) {
    ComputeRoutePredictions(s.m, &s.route, reset);
    benchmark::DoNotOptimize(s.m.perfAct.destinationFuel);
  }
  share.Stop();
}
BENCHMARK(BM_ComputeRoutePredictions)
    ->ArgNames({"phase", "reset"})
    ->Args({VNAV_CLIMB, 0})
    ->Args({VNAV_CLIMB, 1})
    ->Args({VNAV_CRUISE, 0})
    ->Args({VNAV_CRUISE, 1})
    ->Args({VNAV_DESCENT, 0})
    ->Args({VNAV_DESCENT, 1})
    ->Unit(benchmark::kMicrosecond);

// 300-nm legs with a constraint on every leg and speed constraints between.
void BM_BuildDescentPathWorstCase(benchmark::State& state) {
  Setup s(300.0, true);
  RouteLeg* target = FindLeg(s.route.legs, 20);
  TickShare share(state);
  share.Start();
  for (auto _ : state) {
    double d = 0, t = 0, f = 0;
    BuildDescentPath(s.m, 300.0, 41000, target->altitude, &d, &t, &f, &s.systems, &s.m.perfAct, &s.route, target);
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
  Setup s;
  s.systems.navDatabase.airportLat = airports.lat.data();
  s.systems.navDatabase.airportLon = airports.lon.data();
  s.systems.navDatabase.airportIdent = airports.ident.data();
  s.systems.navDatabase.airportCount = static_cast<int32_t>(airports.lat.size());
  s.m.guidance.lat = 50.0;  // central Europe: a dense region
  s.m.guidance.lon = 8.0;
  TickShare share(state);
  share.Start();
  for (auto _ : state) {
    FindNearestAirports(s.m);
    benchmark::DoNotOptimize(s.systems.nearestAirports[0].distance);
  }
  share.Stop();
  state.counters["airports"] = static_cast<double>(airports.lat.size());
}
BENCHMARK(BM_FindNearestAirports)->Unit(benchmark::kMicrosecond);

}  // namespace
