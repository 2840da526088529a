// navdb_cold_load SIM_ROOT: loads the navigation database of SIM_ROOT once, in
// this fresh process, as the FMC does at module start, and prints on one line
// the load's seconds, its minor page faults, the bytes it left allocated, its
// record count, and the seconds that as many page faults take on their own
// (fresh pages of a mapping of their own, each written once): the part of the
// cold load that is the price of its memory. Then what the allocated bytes
// hold: the records, the unused rest of their blocks, the runway index, the
// ident index; and the growth of the process's anonymous resident memory.
// navdb_bench starts it for its cold-load benchmark.
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "fmcore/nav/navdb/nav_database.h"
#include "fmcore/nav/navdb/nav_ident_index.h"
#include "fmcore/nav/navdb/nav_record_blocks.h"
#include "host/win/block_memory.h"
#include "host/win/host.h"

namespace {

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// Bytes handed out by malloc, from its heap and as mappings of their own, and
// the mappings of the platform's large fixed blocks, which malloc does not see.
size_t AllocatedBytes() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd + host::MappedBlockBytes();
}

// The process's anonymous resident bytes (RssAnon of /proc/self/status).
size_t ResidentAnonBytes() {
  size_t kb = 0;
  if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::sscanf(line, "RssAnon: %zu kB", &kb) == 1) break;
    std::fclose(f);
  }
  return kb * 1024;
}

// Seconds to fault in `pages` fresh pages, one write each.
double FaultSeconds(long pages) {
  const size_t pageBytes = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t bytes = static_cast<size_t>(pages) * pageBytes;
  if (bytes == 0) return 0;
  void* map = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map == MAP_FAILED) return 0;
  auto* bytesOf = static_cast<volatile char*>(map);
  const auto t0 = std::chrono::steady_clock::now();
  for (size_t at = 0; at < bytes; at += pageBytes) bytesOf[at] = 1;
  const auto t1 = std::chrono::steady_clock::now();
  munmap(map, bytes);
  return std::chrono::duration<double>(t1 - t0).count();
}

// What the loaded database holds, by part.
struct HeapParts {
  size_t records = 0;      // the records themselves
  size_t blockRest = 0;    // block headers and the unused rest of the record blocks
  size_t runwayIndex = 0;  // RunwayIndexEntry per runway line
  size_t identIndex = 0;   // ident key tables
};

size_t TableBytes(const NavKeyTable& t) {
  return (t.keys ? GlobalSize(t.keys) : 0) + (t.nodes ? GlobalSize(t.nodes) : 0);
}

HeapParts PartsOf(const NavDatabase& db) {
  HeapParts p;
  p.records = sizeof(AirportRunwayNode) * static_cast<size_t>(db.airportRunwayCount) +
              sizeof(NavaidRecord) * static_cast<size_t>(db.navaidCount) +
              sizeof(NavFixRecord) * static_cast<size_t>(db.navFixCount);
  size_t blocks = 0;
  for (NavRecordBlock* b = db.recordBlocks; b; b = b->next) blocks += GlobalSize(b);
  p.blockRest = blocks > p.records ? blocks - p.records : 0;
  p.runwayIndex = db.runwayIndex ? GlobalSize(db.runwayIndex) : 0;
  if (db.identIndex)
    p.identIndex = GlobalSize(db.identIndex) + TableBytes(db.identIndex->airports) +
                   TableBytes(db.identIndex->navaids) + TableBytes(db.identIndex->fixes);
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: navdb_cold_load SIM_ROOT\n");
    return 2;
  }
  host::SetSimRoot(argv[1]);
  NavDatabase db{};
  const size_t heapBefore = AllocatedBytes();
  const size_t residentBefore = ResidentAnonBytes();
  const long faultsBefore = MinorFaults();
  const auto t0 = std::chrono::steady_clock::now();
  LoadNavAirports(db);
  LoadNavaids(db);
  LoadNavFixes(db);
  const auto t1 = std::chrono::steady_clock::now();
  const long faults = MinorFaults() - faultsBefore;
  const size_t heap = AllocatedBytes() - heapBefore;
  const size_t resident = ResidentAnonBytes() - residentBefore;
  const long records = static_cast<long>(db.airportRunwayCount) + db.navaidCount + db.navFixCount;
  const HeapParts parts = PartsOf(db);
  const double faultSeconds = FaultSeconds(faults);
  std::printf("%.9f %ld %zu %ld %.9f %zu %zu %zu %zu %zu\n", std::chrono::duration<double>(t1 - t0).count(),
              faults, heap, records, faultSeconds, parts.records, parts.blockRest, parts.runwayIndex,
              parts.identIndex, resident);
  return records > 0 ? 0 : 1;
}
