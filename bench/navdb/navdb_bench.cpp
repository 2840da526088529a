// Navigation database on world-scale data made by worldgen at start-up (about
// 40,000 airports, 12,000 navaids, 200,000 fixes): loading, reported against the
// time of merely reading the same bytes; ident and runway lookups; and the
// memory the loaded database holds against the size of its files.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fmcore/nav/navdb/database_queries.h"
#include "fmcore/nav/navdb/nav_database.h"
#include "host/win/host.h"
#include "world_generator.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const char* const kDatabaseFiles[] = {"wpNavAPT.txt", "wpNavAID.txt", "wpNavFIX.txt"};

class World {
 public:
  World() {
    std::string pattern = (fs::temp_directory_path() / "navdb-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root_ = pattern;
    fs::path folder = root_ / "Marovan Didededivod" / "navdata";
    fs::create_directories(folder);
    std::string error;
    if (!worldgen::GenerateWorld(folder, worldgen::WorldOptions{}, &summary_, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::abort();
    }
    host::SetSimRoot(root_);
    for (const char* name : kDatabaseFiles) {
      paths_.push_back(folder / name);
      fileBytes_ += fs::file_size(folder / name);
    }
  }
  ~World() {
    FreeNavDatabase(Fmc().navDb);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  const std::vector<fs::path>& Files() const { return paths_; }
  uint64_t FileBytes() const { return fileBytes_; }
  const worldgen::WorldSummary& Summary() const { return summary_; }

 private:
  fs::path root_;
  std::vector<fs::path> paths_;
  uint64_t fileBytes_ = 0;
  worldgen::WorldSummary summary_;
};

World& TheWorld() {
  static World world;
  return world;
}

void LoadAll() {
  LoadNavAirports(Fmc().navDb);
  LoadNavaids(Fmc().navDb);
  LoadNavFixes(Fmc().navDb);
}

// Reads every byte of the database files through the C library, as the loader does.
size_t ReadBytesOnly(const World& world) {
  static char buffer[1 << 16];
  size_t total = 0;
  for (const fs::path& p : world.Files()) {
    std::FILE* f = std::fopen(p.c_str(), "r");
    if (!f) continue;
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) total += n;
    std::fclose(f);
  }
  return total;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_LoadNavDatabase(benchmark::State& state) {
  World& world = TheWorld();
  FreeNavDatabase(Fmc().navDb);
  double loadSeconds = 0, readSeconds = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    LoadAll();
    auto t1 = Clock::now();
    state.PauseTiming();
    FreeNavDatabase(Fmc().navDb);
    auto t2 = Clock::now();
    benchmark::DoNotOptimize(ReadBytesOnly(world));
    auto t3 = Clock::now();
    state.ResumeTiming();
    loadSeconds += Seconds(t1 - t0);
    readSeconds += Seconds(t3 - t2);
  }
  state.counters["records"] = world.Summary().runwayLines + world.Summary().navaids + world.Summary().fixes;
  state.counters["x_read"] = readSeconds > 0 ? loadSeconds / readSeconds : 0;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * world.FileBytes()));
}
BENCHMARK(BM_LoadNavDatabase)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReadBytesOnly(benchmark::State& state) {
  World& world = TheWorld();
  for (auto _ : state) benchmark::DoNotOptimize(ReadBytesOnly(world));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * world.FileBytes()));
}
BENCHMARK(BM_ReadBytesOnly)->Unit(benchmark::kMillisecond);

// Idents of the loaded fixes, spread over the file.
std::vector<std::string> SampleIdents(int n) {
  std::vector<std::string> idents;
  const NavDatabase& db = Fmc().navDb;
  int step = db.navFixCount / n + 1, i = 0;
  for (NavFixRecord* f = FirstNavFix(db.navFixList); f; f = f->next, ++i)
    if (i % step == 0) idents.emplace_back(f->ident);
  return idents;
}

void EnsureLoaded() {
  TheWorld();
  if (Fmc().navDb.navFixCount == 0) LoadAll();
}

void BM_CountIdentMatches(benchmark::State& state) {
  EnsureLoaded();
  std::vector<std::string> idents = SampleIdents(64);
  size_t k = 0;
  IdentMatchCounts counts;
  for (auto _ : state) benchmark::DoNotOptimize(CountIdentMatches(Fmc().navDb, idents[k++ % idents.size()].c_str(), &counts));
}
BENCHMARK(BM_CountIdentMatches)->Unit(benchmark::kMicrosecond);

void BM_FindNavaidMissing(benchmark::State& state) {
  EnsureLoaded();
  for (auto _ : state) benchmark::DoNotOptimize(FindNavaid(Fmc().navDb, "#####"));  // walks the whole list
}
BENCHMARK(BM_FindNavaidMissing)->Unit(benchmark::kMicrosecond);

void BM_FindRunwayRecord(benchmark::State& state) {
  EnsureLoaded();
  std::vector<AirportRunwayRecord> keys;
  int i = 0;
  for (AirportRunwayNode* n = FirstRunwayNode(Fmc().navDb.airportRunwayList); n; n = n->next)
    if (i++ % 997 == 0) keys.push_back(n->record);
  size_t k = 0;
  for (auto _ : state) {
    const AirportRunwayRecord& r = keys[k++ % keys.size()];
    benchmark::DoNotOptimize(FindRunwayRecord(Fmc().navDb, r.icao, r.runway));
  }
}
BENCHMARK(BM_FindRunwayRecord)->Unit(benchmark::kNanosecond);

long ResidentBytes() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * sysconf(_SC_PAGESIZE);
}

void BM_ResidentMemory(benchmark::State& state) {
  World& world = TheWorld();
  FreeNavDatabase(Fmc().navDb);
  malloc_trim(0);
  double heap = 0, resident = 0;
  for (auto _ : state) {
    size_t heapBefore = mallinfo2().uordblks;
    long rssBefore = ResidentBytes();
    LoadAll();
    heap = static_cast<double>(mallinfo2().uordblks - heapBefore);
    resident = static_cast<double>(ResidentBytes() - rssBefore);
    state.PauseTiming();
    FreeNavDatabase(Fmc().navDb);
    malloc_trim(0);
    state.ResumeTiming();
  }
  state.counters["file_MB"] = world.FileBytes() / 1e6;
  state.counters["heap_MB"] = heap / 1e6;
  state.counters["rss_MB"] = resident / 1e6;
  state.counters["heap_per_file_byte"] = heap / world.FileBytes();
}
BENCHMARK(BM_ResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
