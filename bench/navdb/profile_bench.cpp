// Profile reading: the flight plan read through the profile functions at 8 KB
// and at 600 KB (time per KB of each, measured in one run: linear reading keeps
// their ratio near 1), once parsed afresh after the file changed and once from
// the parsed copy; and the loading program's read of Seating.cfg and its save
// (the edit of the file's text in memory against the read, in one run, with a
// budget of twice the read; the durable write beside it).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench_worlds.h"
#include "common/fmc/route_record.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/route_files/route_file_paths.h"
#include "fmcore/nav/route_files/sim_flight_plan.h"
#include "setupdesk/core/load_state.h"
#include "setupdesk/core/file_store.h"
#include "setupdesk/core/seating_config.h"
#include "setupdesk/core/staged_files.h"
#include "world_generator.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The world's flight plan with remarks added to its section up to `bytes`.
std::string PaddedPlan(size_t bytes) {
  const navbench::BenchWorld& world = navbench::WorldScale();
  std::ifstream in(world.FlightPlanFolder() / (std::string(worldgen::kWorldRouteName) + ".pln"), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string plan = text.str();
  for (int n = 0; plan.size() < bytes; ++n)
    plan += "remark." + std::to_string(n) + "=filed with the company, alternate on request, no changes\r\n";
  return plan;
}

struct PlanFile {
  std::string name;
  fs::path path;
  size_t bytes;
};

PlanFile MakePlan(const char* name, size_t bytes) {
  navbench::BenchWorld& world = navbench::WorldScale();
  PlanFile f{name, world.FlightPlanFolder() / (std::string(name) + ".pln"), 0};
  const std::string plan = PaddedPlan(bytes);
  std::ofstream(f.path, std::ios::binary) << plan;
  f.bytes = plan.size();
  return f;
}

// Sets the file's times to an old moment of its own, as a change on disk does:
// the next read must parse it again.
void MarkChanged(const PlanFile& f, long stamp) {
  timespec times[2] = {{1'000'000'000 + stamp, 0}, {1'000'000'000 + stamp, 0}};
  utimensat(AT_FDCWD, f.path.c_str(), times, 0);
}

double MsPerRead(const PlanFile& f, int rounds, bool changed, long* stamp, int* legs) {
  RouteRecord route{};
  const std::string path = FlightPlanPath(f.name.c_str());
  double total = 0;
  for (int i = 0; i < rounds; ++i) {
    if (changed) MarkChanged(f, ++*stamp);
    auto t0 = Clock::now();
    ReadSimFlightPlan(path.c_str(), route);
    total += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    *legs = route.legCount;
    ClearRoute(route);
  }
  return total / rounds;
}

// Times the 600 KB read; the counters give the time per KB at 8 KB and at 600 KB
// and the cost of each KB added.
void BM_FlightPlanProfileRead(benchmark::State& state) {
  const bool changed = state.range(0) != 0;
  navbench::WorldScale().Enter();
  static const PlanFile small = MakePlan("PLAN8K", 8 * 1024);
  static const PlanFile large = MakePlan("PLAN600K", 600 * 1024);
  long stamp = 0;
  int legs = 0;
  for (auto _ : state) benchmark::DoNotOptimize(MsPerRead(large, 1, changed, &stamp, &legs));
  int smallLegs = 0;
  const double smallMs = MsPerRead(small, 200, changed, &stamp, &smallLegs);
  const double largeMs = MsPerRead(large, 20, changed, &stamp, &legs);
  const double smallUsPerKb = smallMs * 1000 / (small.bytes / 1024.0);
  const double largeUsPerKb = largeMs * 1000 / (large.bytes / 1024.0);
  state.counters["legs"] = legs;
  state.counters["us_per_KB_8K"] = smallUsPerKb;
  state.counters["us_per_KB_600K"] = largeUsPerKb;
  state.counters["x_per_KB"] = smallUsPerKb > 0 ? largeUsPerKb / smallUsPerKb : 0;
  state.counters["ms_8K"] = smallMs;
  state.counters["ms_600K"] = largeMs;
  // What each further KB costs, without what every read costs whatever its size
  // (finding and checking the file once, scanning its 100 waypoints).
  state.counters["us_per_KB_added"] = (largeMs - smallMs) * 1000 / ((large.bytes - small.bytes) / 1024.0);
  state.SetLabel(changed ? "changed before each read" : "unchanged");
}
BENCHMARK(BM_FlightPlanProfileRead)->Arg(1)->Arg(0)->ArgName("changed")->Unit(benchmark::kMillisecond);

fs::path SeatingCfgFolder() {
  const fs::path folder = navbench::WorldScale().Root() / "loading";
  fs::create_directories(folder);
  fs::copy_file(fs::path(AV_SOURCE_DIR) / "data" / "setupdesk" / "Seating.cfg", folder / "Seating.cfg",
                fs::copy_options::overwrite_existing);
  return folder;
}

double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

void BM_SeatingCfgRead(benchmark::State& state) {
  setupdesk::LoadState s;
  s.programFolder = SeatingCfgFolder();
  for (auto _ : state) benchmark::DoNotOptimize(setupdesk::ReadSeatingConfig(s).found);
  state.counters["seats"] = static_cast<double>(s.seats.size());
}
BENCHMARK(BM_SeatingCfgRead)->Unit(benchmark::kMillisecond);

// The save as the loading program makes it: every seat, hold and the selected
// configuration written into the file's text, held back in memory (the time
// shown), then the file replaced on disk (fsync and rename: durable_write_ms).
// Each round reads the file first, so x_read compares the two in one run.
void BM_SeatingCfgSave(benchmark::State& state) {
  setupdesk::LoadState s;
  s.programFolder = SeatingCfgFolder();
  setupdesk::DiskFileStore disk;
  double readMs = 0, updateMs = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(setupdesk::ReadSeatingConfig(s).found);
    readMs += MsSince(t0);
    setupdesk::StagedFiles staged(disk);
    t0 = Clock::now();
    benchmark::DoNotOptimize(setupdesk::WriteSeatingConfig(s, staged));
    const double ms = MsSince(t0);
    updateMs += ms;
    state.SetIterationTime(ms / 1000);
  }
  constexpr int kDurableRounds = 20;
  double durableMs = 0;
  bool written = true;
  for (int i = 0; i < kDurableRounds; ++i) {
    setupdesk::StagedFiles staged(disk);
    setupdesk::WriteSeatingConfig(s, staged);
    const auto t0 = Clock::now();
    written = staged.Commit().empty() && written;
    durableMs += MsSince(t0);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["read_ms"] = readMs / n;
  state.counters["update_ms"] = updateMs / n;
  state.counters["x_read"] = updateMs / readMs;
  // 1.0 uses the whole budget of twice the read.
  state.counters["of_2x_read_budget"] = updateMs / readMs / 2;
  state.counters["durable_write_ms"] = durableMs / kDurableRounds;
  state.counters["seats"] = static_cast<double>(s.seats.size());
  if (!written) state.SkipWithError("the save could not replace Seating.cfg");
}
BENCHMARK(BM_SeatingCfgSave)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
