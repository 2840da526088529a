// navdb_cold_load SIM_ROOT: loads the navigation database of SIM_ROOT once, in
// this fresh process, as the FMC does at module start, and prints on one line
// the load's seconds, its minor page faults, the bytes it left allocated, its
// record count, and the seconds that as many page faults take on their own
// (fresh pages of a mapping of their own, each written once): the part of the
// cold load that is the price of its memory. navdb_bench starts it for its
// cold-load benchmark.
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "fmcore/nav/navdb/nav_database.h"
#include "host/win/host.h"

namespace {

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// Bytes handed out by malloc, from its heap and as mappings of their own.
size_t AllocatedBytes() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: navdb_cold_load SIM_ROOT\n");
    return 2;
  }
  host::SetSimRoot(argv[1]);
  NavDatabase db{};
  const size_t heapBefore = AllocatedBytes();
  const long faultsBefore = MinorFaults();
  const auto t0 = std::chrono::steady_clock::now();
  LoadNavAirports(db);
  LoadNavaids(db);
  LoadNavFixes(db);
  const auto t1 = std::chrono::steady_clock::now();
  const long faults = MinorFaults() - faultsBefore;
  const size_t heap = AllocatedBytes() - heapBefore;
  const long records = static_cast<long>(db.airportRunwayCount) + db.navaidCount + db.navFixCount;
  const double faultSeconds = FaultSeconds(faults);
  std::printf("%.9f %ld %zu %ld %.9f\n", std::chrono::duration<double>(t1 - t0).count(), faults, heap, records,
              faultSeconds);
  return records > 0 ? 0 : 1;
}
