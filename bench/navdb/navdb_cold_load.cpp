// navdb_cold_load SIM_ROOT: loads the navigation database of SIM_ROOT once, in
// this fresh process, as the FMC does at module start, and prints on one line
// the load's seconds, its minor page faults and the bytes it left allocated.
// navdb_bench starts it for its cold-load benchmark.
#include <malloc.h>
#include <sys/resource.h>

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
  std::printf("%.9f %ld %zu %ld\n", std::chrono::duration<double>(t1 - t0).count(), faults, heap, records);
  return records > 0 ? 0 : 1;
}
