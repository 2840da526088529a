/*
 * Decides which file a route name stands for, then moves the route between that file and one of
 * two records. Locating and loading are separate steps: the caller passes the located format back
 * in, and the load does not probe the file again. Saving knows the binary form only.
 */
#include "fmcore/nav/route_files/route_file_access.h"

#include <cstdio>
#include <string>

#include "common/fmc/fmc_constants.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/route_files/arrival_runway.h"
#include "fmcore/nav/route_files/binary_route_file.h"
#include "fmcore/nav/route_files/route_file_paths.h"
#include "fmcore/nav/route_files/sim_flight_plan.h"
#include "fmcore/nav/route_files/text_route_file.h"
#include "host/win/windows.h"

namespace {

// A folder that happens to bear the file's name does not count.
bool Exists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

RouteFileFormat LocateRouteFile(const char* name) {
  if (!RouteNameIsSafe(name)) return ROUTE_FILE_NONE;
  if (Exists(FlightPlanPath(name))) return ROUTE_FILE_FLIGHT_PLAN;
  const std::string path = CompanyRouteCheckPath(name);
  if (!Exists(path)) return ROUTE_FILE_NONE;
  FILE* f = host_fopen(path.c_str(), "rb");
  if (f == nullptr) return ROUTE_FILE_NONE;
  uint8_t word[4] = {};
  const size_t got = std::fread(word, 1, sizeof word, f);
  std::fclose(f);
  // Text is the fallback: a file outside the binary family, or one shorter than four bytes, is
  // reported as text. The family alone decides here; the reader checks the layout number.
  const uint32_t version = got == 4 ? (word[0] | (word[1] << 8) | (word[2] << 16) | (static_cast<uint32_t>(word[3]) << 24)) : 0;
  return (version & FMC_FILE_FAMILY_MASK) == FMC_FILE_FAMILY ? ROUTE_FILE_BINARY : ROUTE_FILE_TEXT;
}

int32_t LoadSaveRouteFile(const NavDatabase& db, RouteRecord& rte1, RouteRecord& rte2, const FmcStateRecord& state, int32_t save,
                          int32_t routeNumber, const char* name, int32_t format) {
  if (routeNumber != 1 && routeNumber != 2) return ROUTE_FILE_NO_MESSAGE;
  RouteRecord& route = routeNumber == 1 ? rte1 : rte2;
  if (save != 0) {
    // Checked before the name, so an incomplete route gets its own message even when the name is
    // unusable too.
    if (route.origin[0] == '\0' || route.destination[0] == '\0') return ROUTE_FILE_ORIGIN_AND_DEST_REQD;
    if (!RouteHasLegs(route)) return ROUTE_FILE_LEGS_REQD;
    // The writer replaces the file through a temporary one, so a failure leaves
    // the old file whole; the caller still has to hear of it.
    const bool written = RouteNameIsSafe(name) && WriteBinaryRouteFile(CompanyRoutePath(name).c_str(), route) == 1;
    return written ? ROUTE_FILE_NO_MESSAGE : ROUTE_FILE_ERROR_SAVING_DATA;
  }
  if (RouteNameIsSafe(name)) {
    switch (format) {
      case ROUTE_FILE_BINARY: ReadBinaryRouteFile(CompanyRoutePath(name).c_str(), route); break;
      case ROUTE_FILE_TEXT: ReadTextRouteFile(CompanyRoutePath(name).c_str(), route); break;
      case ROUTE_FILE_FLIGHT_PLAN: ReadSimFlightPlan(FlightPlanPath(name).c_str(), route); break;
      default: break;
    }
  }
  // Comes last because it works from the origin, runways and legs the reader has put in.
  CompleteLoadedRoute(db, route, state);
  return ROUTE_FILE_NO_MESSAGE;
}
