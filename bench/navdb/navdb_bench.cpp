// Navigation database on world-scale data made by worldgen at start-up (about
// 40,000 airports, 12,000 navaids, 200,000 fixes): loading, reported against the
// time of merely reading the same bytes; ident and runway lookups, each reported
// against the same lookup on the sample world; and the memory the loaded
// database holds against the size of its files.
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
#include "bench_worlds.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;


using World = navbench::BenchWorld;
World& TheWorld() { return navbench::WorldScale(); }

void LoadAll() {
  TheWorld().Enter();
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
