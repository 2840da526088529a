// Navigation database on world-scale data made by worldgen at start-up (about
// 40,000 airports, 12,000 navaids, 200,000 fixes): loading, reported against the
// time of merely reading the same bytes, warm (a heap warmed by earlier loads) and
// cold (the first load of a fresh process); ident and runway lookups, each
// reported against the same lookup on the sample world; the memory the loaded
// database holds against the size of its files; and the load and the lookups on
// worlds of half and twice the size, so that their growth shows.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fmcore/nav/navdb/database_queries.h"
#include "fmcore/nav/navdb/nav_database.h"
#include "host/win/block_memory.h"
#include "host/win/host.h"
#include "world_generator.h"
#include "fmcore/state/fmc_module_state.h"
#include "bench_worlds.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;


using World = navbench::BenchWorld;
World& TheWorld() { return navbench::WorldScale(); }

void LoadAll(const World& world) {
  world.Enter();
  LoadNavAirports(Fmc().navDb);
  LoadNavaids(Fmc().navDb);
  LoadNavFixes(Fmc().navDb);
}
void LoadAll() { LoadAll(TheWorld()); }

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

// Warm load and plain read of a world, side by side in one iteration: the read
// just before and just after the load, so that both see the machine as the load
// does; x_read is the load against the mean of the two reads.
struct WarmLoad {
  double loadSeconds = 0;
  double readSeconds = 0;
  double XRead() const { return readSeconds > 0 ? loadSeconds / readSeconds : 0; }
};
WarmLoad TimeWarmLoad(World& world) {
  WarmLoad t;
  auto t0 = Clock::now();
  benchmark::DoNotOptimize(ReadBytesOnly(world));
  auto t1 = Clock::now();
  LoadAll(world);
  auto t2 = Clock::now();
  FreeNavDatabase(Fmc().navDb);
  auto t3 = Clock::now();
  benchmark::DoNotOptimize(ReadBytesOnly(world));
  auto t4 = Clock::now();
  t.loadSeconds = Seconds(t2 - t1);
  t.readSeconds = (Seconds(t1 - t0) + Seconds(t4 - t3)) / 2;
  return t;
}

// One value per iteration, reported by its median and its extremes, so that one
// disturbed iteration (of the load or of its reference) does not move the result.
class PerIteration {
 public:
  void Add(double v) { values_.push_back(v); }
  double Median() const { return Quantile(0.5); }
  double Min() const { return values_.empty() ? 0 : *std::min_element(values_.begin(), values_.end()); }
  double Max() const { return values_.empty() ? 0 : *std::max_element(values_.begin(), values_.end()); }
  void Report(benchmark::State& state, const std::string& name) const {
    state.counters[name] = Median();
    state.counters[name + "_min"] = Min();
    state.counters[name + "_max"] = Max();
  }

 private:
  double Quantile(double q) const {
    if (values_.empty()) return 0;
    std::vector<double> v = values_;
    std::sort(v.begin(), v.end());
    const double at = q * static_cast<double>(v.size() - 1);
    const size_t lo = static_cast<size_t>(at);
    const size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
  }
  std::vector<double> values_;
};

// Each iteration reads the files, loads them and reads them again (the load alone
// timed); x_read is the median over the iterations of the load against its reads,
// with its min and max.
void BM_LoadNavDatabase(benchmark::State& state) {
  World& world = TheWorld();
  FreeNavDatabase(Fmc().navDb);
  TimeWarmLoad(world);  // the heap of this process warmed once
  PerIteration xRead, load, read;
  for (auto _ : state) {
    const WarmLoad w = TimeWarmLoad(world);
    state.SetIterationTime(w.loadSeconds);
    xRead.Add(w.XRead());
    load.Add(w.loadSeconds * 1e3);
    read.Add(w.readSeconds * 1e3);
  }
  state.counters["records"] = world.Summary().runwayLines + world.Summary().navaids + world.Summary().fixes;
  xRead.Report(state, "x_read");
  state.counters["load_ms"] = load.Median();
  state.counters["read_ms"] = read.Median();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * world.FileBytes()));
}
BENCHMARK(BM_LoadNavDatabase)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

// What one load in a fresh process reported (navdb_cold_load).
struct ColdLoad {
  double seconds = 0;
  double minorFaults = 0;
  double heapBytes = 0;
  double faultSeconds = 0;  // as many page faults on their own
  // What the heap holds: records, the rest of their blocks, the runway index,
  // the ident index; and the anonymous resident memory the load added.
  double recordBytes = 0, blockRestBytes = 0, runwayIndexBytes = 0, identIndexBytes = 0, residentBytes = 0;
  bool ok = false;
};

ColdLoad RunColdLoad(const World& world) {
  ColdLoad c;
  int out[2];
  if (pipe(out) != 0) return c;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string program = NAVDB_COLD_LOAD, root = world.Root().string();
  char* argv[] = {program.data(), root.data(), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return c;
  long records = 0;
  c.ok = std::sscanf(text.c_str(), "%lf %lf %lf %ld %lf %lf %lf %lf %lf %lf", &c.seconds, &c.minorFaults,
                     &c.heapBytes, &records, &c.faultSeconds, &c.recordBytes, &c.blockRestBytes,
                     &c.runwayIndexBytes, &c.identIndexBytes, &c.residentBytes) == 10;
  return c;
}

// The time a minor page fault cost on the machines the budget was first set on.
constexpr double kSecondsPerPageFault = 17e-6;

// The first load of a fresh process (each iteration starts navdb_cold_load: its
// load is the iteration's time), side by side with a warm load and its reads in
// the same iteration. Budget: cold within twice the warm load plus the page
// faults of its heap (cold_x_budget at most 1, the median over the iterations of
// each cold load against its own iteration's budget; the faults timed in the same
// fresh process, fault_ms; cold_x_budget17 with 17 us a fault instead), warm
// within ten times the read (x_read), heap at most 1.2 bytes per file byte. The
// heap is given by part per file byte: records, the unused rest of their blocks,
// runway index, ident index, and the rest (the platform's block headers and
// small allocations); rss_per_file_byte is the anonymous memory the load added.
void BM_ColdLoadNavDatabase(benchmark::State& state) {
  World& world = TheWorld();
  FreeNavDatabase(Fmc().navDb);
  TimeWarmLoad(world);  // the heap of this process warmed once
  PerIteration cold, warm, read, xRead, coldXBudget, coldXBudget17, faults, faultMs;
  ColdLoad last;
  for (auto _ : state) {
    const ColdLoad c = RunColdLoad(world);
    if (!c.ok) {
      state.SkipWithError("navdb_cold_load failed");
      return;
    }
    const WarmLoad w = TimeWarmLoad(world);
    state.SetIterationTime(c.seconds);
    cold.Add(c.seconds * 1e3);
    warm.Add(w.loadSeconds * 1e3);
    read.Add(w.readSeconds * 1e3);
    xRead.Add(w.XRead());
    faults.Add(c.minorFaults);
    faultMs.Add(c.faultSeconds * 1e3);
    coldXBudget.Add(c.seconds / (2 * w.loadSeconds + c.faultSeconds));
    coldXBudget17.Add(c.seconds / (2 * w.loadSeconds + c.minorFaults * kSecondsPerPageFault));
    last = c;
  }
  const double fileBytes = static_cast<double>(world.FileBytes());
  state.counters["cold_ms"] = cold.Median();
  state.counters["warm_ms"] = warm.Median();
  state.counters["read_ms"] = read.Median();
  xRead.Report(state, "x_read");
  state.counters["cold_x_read"] = cold.Median() / read.Median();
  state.counters["faults"] = faults.Median();
  state.counters["fault_ms"] = faultMs.Median();
  coldXBudget.Report(state, "cold_x_budget");
  state.counters["cold_x_budget17"] = coldXBudget17.Median();
  state.counters["heap_MB"] = last.heapBytes / 1e6;
  state.counters["heap_per_file_byte"] = last.heapBytes / fileBytes;
  state.counters["heap_records"] = last.recordBytes / fileBytes;
  state.counters["heap_block_rest"] = last.blockRestBytes / fileBytes;
  state.counters["heap_runway_index"] = last.runwayIndexBytes / fileBytes;
  state.counters["heap_ident_index"] = last.identIndexBytes / fileBytes;
  state.counters["heap_other"] =
      (last.heapBytes - last.recordBytes - last.blockRestBytes - last.runwayIndexBytes - last.identIndexBytes) /
      fileBytes;
  state.counters["rss_per_file_byte"] = last.residentBytes / fileBytes;
}
BENCHMARK(BM_ColdLoadNavDatabase)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

// ---- growth: the same load and lookups at half, one and two times the world -----------

std::vector<std::string> SampleIdents(int n);

double ScaleOf(const benchmark::State& state) { return static_cast<double>(state.range(0)) / 10.0; }

// Warm load of each world size with its reads beside it in every iteration: the
// load should grow as the files do (ns_per_record flat, x_read flat).
void BM_LoadGrowth(benchmark::State& state) {
  World& world = navbench::WorldAtScale(ScaleOf(state));
  FreeNavDatabase(Fmc().navDb);
  TimeWarmLoad(world);
  PerIteration load, xRead;
  for (auto _ : state) {
    const WarmLoad w = TimeWarmLoad(world);
    state.SetIterationTime(w.loadSeconds);
    load.Add(w.loadSeconds);
    xRead.Add(w.XRead());
  }
  const auto& s = world.Summary();
  const double records = s.runwayLines + s.navaids + s.fixes;
  state.counters["file_MB"] = world.FileBytes() / 1e6;
  state.counters["records"] = records;
  state.counters["ns_per_record"] = load.Median() / records * 1e9;
  xRead.Report(state, "x_read");
}
BENCHMARK(BM_LoadGrowth)->Arg(5)->Arg(10)->Arg(20)->ArgName("scale_x10")->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(9);

// Ident lookups (CountIdentMatches, idents found, spread over the fix file) on
// each world size: the time per lookup should stay flat.
void BM_IdentLookupGrowth(benchmark::State& state) {
  World& world = navbench::WorldAtScale(ScaleOf(state));
  FreeNavDatabase(Fmc().navDb);
  LoadAll(world);
  std::vector<std::string> idents = SampleIdents(64);
  size_t k = 0;
  IdentMatchCounts counts;
  for (auto _ : state)
    benchmark::DoNotOptimize(CountIdentMatches(Fmc().navDb, idents[k++ % idents.size()].c_str(), &counts));
  state.counters["fixes"] = Fmc().navDb.navFixCount;
  FreeNavDatabase(Fmc().navDb);
}
BENCHMARK(BM_IdentLookupGrowth)->Arg(5)->Arg(10)->Arg(20)->ArgName("scale_x10")->Unit(benchmark::kNanosecond);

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
  // malloc's heap and the mappings of the platform's large blocks, which malloc does not see.
  auto allocated = [] { return mallinfo2().uordblks + host::MappedBlockBytes(); };
  for (auto _ : state) {
    size_t heapBefore = allocated();
    long rssBefore = ResidentBytes();
    LoadAll();
    heap = static_cast<double>(allocated() - heapBefore);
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
  state.counters["rss_per_file_byte"] = resident / world.FileBytes();
}
BENCHMARK(BM_ResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- the same query on the world-scale and on the sample database --------------------

enum class Query { kCountIdentMatches, kFindNavaid, kFindFix, kFindAirport };

std::string Trim(const char* text, size_t max) {
  std::string s(text, strnlen(text, max));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Idents the query finds (hits) or does not (misses), spread over the database.
std::vector<std::string> QueryIdents(const NavDatabase& db, Query q, bool hits) {
  std::vector<std::string> all;
  if (q == Query::kFindAirport) {
    for (AirportRunwayNode* n = FirstRunwayNode(db.airportRunwayList); n; n = n->next) all.push_back(Trim(n->record.icao, 4));
  } else if (q == Query::kFindNavaid) {
    for (NavaidRecord* n = FirstNavaid(db.navaidList); n; n = n->next) all.push_back(Trim(n->ident, 5));
  } else {
    for (NavFixRecord* n = FirstNavFix(db.navFixList); n; n = n->next) all.push_back(Trim(n->ident, 5));
  }
  std::vector<std::string> out;
  if (hits) {
    const size_t step = all.size() / 64 + 1;
    for (size_t i = 0; i < all.size(); i += step) out.push_back(all[i]);
    return out;
  }
  IdentMatchCounts counts;
  for (int i = 0; out.size() < 64 && i < 100000; ++i) {
    char ident[8];
    std::snprintf(ident, sizeof ident, "Q%cZ%d", 'A' + i % 26, i % 10);
    if (CountIdentMatches(db, ident, &counts) == 0) out.push_back(ident);
  }
  return out;
}

int RunQuery(const NavDatabase& db, Query q, const std::string& ident) {
  IdentMatchCounts counts;
  switch (q) {
    case Query::kCountIdentMatches: return CountIdentMatches(db, ident.c_str(), &counts);
    case Query::kFindNavaid: return FindNavaid(db, ident.c_str()) != nullptr;
    case Query::kFindFix: return FindFix(db, ident.c_str()) != nullptr;
    case Query::kFindAirport: return FindAirport(db, ident.c_str()) != nullptr;
  }
  return 0;
}

double NsPerQuery(const NavDatabase& db, Query q, const std::vector<std::string>& idents, int rounds) {
  int found = 0;
  auto t0 = Clock::now();
  for (int r = 0; r < rounds; ++r)
    for (const std::string& ident : idents) found += RunQuery(db, q, ident);
  benchmark::DoNotOptimize(found);
  return Seconds(Clock::now() - t0) * 1e9 / (static_cast<double>(rounds) * idents.size());
}

// Times the query on the world-scale database; world_ns and sample_ns are the
// same queries timed side by side after the run, x_sample their ratio.
void BM_QueryWorldVsSample(benchmark::State& state) {
  const Query q = static_cast<Query>(state.range(0));
  const bool hits = state.range(1) != 0;
  const NavDatabase& world = navbench::WorldScale().Database();
  const NavDatabase& sample = navbench::SampleWorld().Database();
  const std::vector<std::string> worldIdents = QueryIdents(world, q, hits);
  const std::vector<std::string> sampleIdents = QueryIdents(sample, q, hits);
  size_t k = 0;
  for (auto _ : state) benchmark::DoNotOptimize(RunQuery(world, q, worldIdents[k++ % worldIdents.size()]));
  const int rounds = 200;
  const double worldNs = NsPerQuery(world, q, worldIdents, rounds);
  const double sampleNs = NsPerQuery(sample, q, sampleIdents, rounds * static_cast<int>(worldIdents.size() / sampleIdents.size() + 1));
  state.counters["world_ns"] = worldNs;
  state.counters["sample_ns"] = sampleNs;
  state.counters["x_sample"] = sampleNs > 0 ? worldNs / sampleNs : 0;
  state.SetLabel(hits ? "hit" : "miss");
}
BENCHMARK(BM_QueryWorldVsSample)
    ->ArgsProduct({{static_cast<int>(Query::kCountIdentMatches), static_cast<int>(Query::kFindNavaid),
                    static_cast<int>(Query::kFindFix), static_cast<int>(Query::kFindAirport)},
                   {1, 0}})
    ->ArgNames({"query", "hit"})
    ->Unit(benchmark::kNanosecond);

}  // namespace
