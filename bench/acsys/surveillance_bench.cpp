// acsys's surveillance work at world scale: loading the navigation arrays at
// module start from the generated world, and one 500 ms tick that scans the
// stations around the aircraft and runs the TCAS cycle over 100 moving targets
// through the TCAS logic stand-in.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unordered_map>

#include "acsys/frame/later_services.h"
#include "acsys/frame/module_state.h"
#include "acsys/frame/published_records.h"
#include "acsys/nav/nav_arrays.h"
#include "common/sim/sim_tokens.h"
#include "common/systems/systems_block.h"
#include "host/gauge/gauges.h"
#include "host/sim/traffic_world.h"
#include "host/win/host.h"
#include "tools/worldgen/world_generator.h"

// Two benchmarks run on one generated navigation world in a temporary folder, built at first use
// and shared by both. The first times the loading of the three arrays and sets it against a plain
// read of the same files. The second builds the module state, registers the TCAS records and then
// repeats the surveillance tick while the targets and the own position move. The callbacks reach
// their data through g_tokens and g_traffic, which must be filled before the first tick.
GAUGESIMPORT ImportTable{};
GAUGESLINKAGE Linkage{};

namespace fs = std::filesystem;

namespace {

// Owns the temporary simulator root: the constructor creates and fills it, the destructor deletes
// it. A failure to create the folder or generate the data aborts the program, as neither benchmark
// could run without them.
class World {
 public:
  World() {
    std::string pattern = (fs::temp_directory_path() / "acsys-bench-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, so pattern holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data())) std::abort();
    root_ = pattern;
    const fs::path folder = root_ / "Marovan Didededivod" / "navdata";
    fs::create_directories(folder);
    std::string error;
    if (!worldgen::GenerateWorld(folder, worldgen::WorldOptions{}, &summary_, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::abort();
    }
    fs::copy_file(fs::path(AV_MODULE_DIR) / "tcaslogic.so", root_ / "tcaslogic.dll");
  }
  ~World() {
    // With an error code the removal reports failure without throwing, which must not happen in a
    // destructor.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  const fs::path& Root() const { return root_; }

 private:
  fs::path root_;
  worldgen::WorldSummary summary_;
};

World& TheWorld() {
  // Built on the first call and destroyed at program exit. Both benchmarks call this before their
  // loops, so generation is never timed.
  static World world;
  return world;
}

std::unordered_map<GAUGE_TOKEN, double> g_tokens;
// Points at a local of the tick benchmark while that runs and is null otherwise, which makes
// QueryInterface answer null.
sim::TrafficWorld* g_traffic = nullptr;

void LookupVar(MODULE_VAR* v) {
  auto it = g_tokens.find(v->id);
  v->var_value.n = it == g_tokens.end() ? 0.0 : it->second;
}
void* QueryInterface(PCSTRINGZ name) {
  // The cast to the base comes before the conversion to void*, because a caller that casts back to
  // IServiceProvider needs exactly that address.
  return g_traffic != nullptr && std::strcmp(name, "ITrafficInfo") == 0 ? static_cast<IServiceProvider*>(g_traffic)
                                                                         : nullptr;
}

// Reads every byte of the three files the arrays come from, as a plain read.
size_t ReadNavigationFiles() {
  static char buffer[1 << 16];
  size_t total = 0;
  for (const char* name : {"airports.dat", "wpNavAID.txt", "wpNavFIX.txt"}) {
    std::FILE* f = std::fopen((TheWorld().Root() / "Marovan Didededivod" / "navdata" / name).c_str(), "rb");
    // A file that cannot be opened is skipped and adds nothing to the total.
    if (!f) continue;
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) total += n;
    std::fclose(f);
  }
  return total;
}

// The load, side by side with a plain read of the same files in the same loop
// (x_read: load time over read time; budget 10).
void LoadNavigationArrays(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  host::Reset();
  host::SetSimRoot(TheWorld().Root());
  NavDatabaseArrays arrays{};
  double loadSeconds = 0, readSeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    acsys::LoadAirports(&arrays);
    acsys::LoadNavaids(&arrays);
    acsys::LoadFixes(&arrays);
    benchmark::DoNotOptimize(arrays.waypointLat);
    const auto t1 = Clock::now();
    // Keeps the counters, the freeing and the comparison read out of the library's own time; the
    // ratio rests on the separate clock readings.
    state.PauseTiming();
    state.counters["airports"] = arrays.airportCount;
    state.counters["navaids"] = arrays.navaidCount;
    state.counters["waypoints"] = arrays.waypointCount;
    // Freed on every pass so that the next load starts without the old arrays; the counts are
    // copied out first.
    acsys::FreeNavDatabaseArrays(&arrays);
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(ReadNavigationFiles());
    const auto t3 = Clock::now();
    state.ResumeTiming();
    loadSeconds += std::chrono::duration<double>(t1 - t0).count();
    readSeconds += std::chrono::duration<double>(t3 - t2).count();
  }
  state.counters["read_ms"] = readSeconds * 1e3 / static_cast<double>(state.iterations());
  // Both sums cover the same passes, so the pass count cancels out: 400 ms of loading over 80 ms
  // of reading gives 5, within the budget of 10. Without any measured read time it reports 0.
  state.counters["x_read"] = readSeconds > 0 ? loadSeconds / readSeconds : 0;
}
BENCHMARK(LoadNavigationArrays)->Unit(benchmark::kMillisecond);

void SurveillanceTickWithScanAndTraffic(benchmark::State& state) {
  host::Reset();
  host::SetSimRoot(TheWorld().Root());
  PANELS panels{};
  panels.lookup_var = LookupVar;
  panels.query_interface_by_name = QueryInterface;
  ImportTable.PANELSentry = {GAUGE_IMPORT_PANELS, &panels};

  const double lat = 50.0, lon = 8.0;
  g_tokens = {{simtoken::kAmbientPressure.id, 10000},
              {simtoken::kOnGround.id, 0},
              {simtoken::kLatitude.id, lat * 111130.40236},
              {simtoken::kLongitude.id, lon * 781874922259.2},
              {simtoken::kAltitudeFt.id, 20000},
              {simtoken::kAltitudeM.id, 20000 * 0.3048},
              {simtoken::kAltimeterSetting.id, 29.92},
              {simtoken::kRadioAltitudeM.id, 20017 * 0.3048},
              {simtoken::kTickCount.id, 1000}};
  sim::TrafficWorld traffic([&](double* la, double* lo) { *la = lat, *lo = lon; });
  for (uint32_t id = 1; id <= 100; ++id) {
    // Spreads the targets in a grid around the aircraft, latitude by the last digit of id and
    // longitude by its tens: id 1 lies at 49.80, 7.60 and 15100, id 100 at 49.75, 8.40 and 25000.
    // The multiplier 37 scatters the headings.
    traffic.Add({id, lat + (id % 10) * 0.05 - 0.25, lon + (id / 10) * 0.08 - 0.4, 15000.0 + id * 100, 0,
                 static_cast<double>(id * 37 % 360), 250, 500});
  }
  g_traffic = &traffic;

  SystemsRecord systems{};
  ElectricalRecord electrical{};
  IrsRecord irs{};
  // Must come before the slots are filled, as it resets the state they belong to.
  acsys::ResetModuleState();
  acsys::ModuleState& m = acsys::Module();
  m.block.slot[SLOT_SYSTEMS] = &systems;
  m.block.slot[SLOT_ELECTRICAL] = &electrical;
  m.block.slot[SLOT_IRS] = &irs;
  electrical.leftBusPower = 2;
  irs.irsHeading[0] = 90, irs.irsLatitude[0] = lat, irs.irsLongitude[0] = lon;
  systems.tcasMode = 2;
  // Only the stations are loaded here; airports and fixes stay out of this benchmark.
  acsys::LoadNavaids(&m.navArrays);
  acsys::PublishTrafficStorage(&acsys::Published(), &systems);
  m.tcasHandle = acsys::OpenTcasLogic();
  acsys::RegisterTcasRecords(m.tcasHandle);
  acsys::InitialiseAuralState();

  double tick = 1000;
  int64_t steps = 0;
  for (auto _ : state) {
    // Every tick the one that scans and runs the TCAS cycle; the targets move,
    // turning back now and then so that they stay within 40 nm.
    m.surveillance.tickNumber = 0;
    if (++steps % 200 == 0) {
      for (uint32_t id = 1; id <= 100; ++id) traffic.Find(id)->headingDeg += 180.0;
    }
    traffic.Step(500);
    // 9 counts go with the 500 ms step, which makes 18 to the second; the clock and the targets
    // must advance together.
    tick += 9;
    g_tokens[simtoken::kTickCount.id] = tick;
    // In token units a degree is about 111130, so 1000 passes move the aircraft some 0.09 degrees
    // north.
    g_tokens[simtoken::kLatitude.id] += 10;
    acsys::SurveillanceTick();
    benchmark::ClobberMemory();
  }
  state.counters["targets"] = acsys::Published().trafficCount;
  state.counters["nearestKind"] = systems.nearbyNavaids[2].kind;
  acsys::ReleaseTcasLogic(m.tcasHandle);
  acsys::FreeNavDatabaseArrays(&m.navArrays);
  // Both pointers lead to locals of this function and must be cleared before it returns.
  g_traffic = nullptr;
  ImportTable.PANELSentry.fnptr = nullptr;
}
BENCHMARK(SurveillanceTickWithScanAndTraffic)->Unit(benchmark::kMicrosecond);

}  // namespace
