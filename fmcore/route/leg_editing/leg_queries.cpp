/*
 * Answers questions about a route by scanning its linked leg list, and can rebuild that list in
 * order of distance. Searches by kind report a leg number, with -1 for no match, so the result
 * must be tested before it serves as a position. The two name routines form a pair: one counts the
 * generated names already present to get the next number, the other turns ident and number into
 * text.
 */
#include "fmcore/route/leg_editing/leg_queries.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/fmc/route_enums.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"

// The name alone does not settle it: the same ident more than 0.1 degree away in either coordinate
// is another fix.
int32_t SameFix(const RouteLeg& a, const RouteLeg& b) {
  return std::strncmp(a.name, b.name, sizeof a.name) == 0 && std::fabs(a.lat - b.lat) <= 0.1 &&
                 std::fabs(a.lon - b.lon) <= 0.1
             ? 1
             : 0;
}

int32_t CompareLegDistance(const LegDistanceEntry& a, const LegDistanceEntry& b) {
  const double da = GreatCircleDistance(a.refLat, a.refLon, a.legLat, a.legLon);
  const double db = GreatCircleDistance(b.refLat, b.refLon, b.legLat, b.legLon);
  if (da < db) return -1;
  return da > db ? 1 : 0;
}

void SortLegsByDistance(RouteRecord& route, double lat, double lon) {
  std::vector<LegDistanceEntry> entries;
  for (RouteLeg* leg = FirstLeg(route.legs); leg != nullptr; leg = leg->next)
    entries.push_back({leg, leg->lat, leg->lon, lat, lon});
  if (entries.empty()) return;
  // A stable sort keeps legs at equal distance in their former order.
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return CompareLegDistance(a, b) < 0;
  });
  RouteLeg* prev = nullptr;
  int16_t number = 1;
  // Relinking overwrites both pointers of each leg, so the walk along the old list has to be
  // finished by now.
  for (LegDistanceEntry& e : entries) {
    e.leg->prev = prev;
    e.leg->next = nullptr;
    if (prev != nullptr) prev->next = e.leg;
    e.leg->legNumber = number++;
    prev = e.leg;
  }
  route.legs = entries.front().leg;
}

int32_t NextGeneratedNameNumber(const char* ident, const RouteRecord& route) {
  if (ident == nullptr) return 1;
  // A shorter ident is its own prefix: AB looks for names such as AB01, KSEA for KSE01. With KSE01
  // and KSE02 present the result is 3.
  const size_t prefix = strnlen(ident, 3);
  int32_t count = 0;
  for (const RouteLeg* leg = FirstLeg(route.legs); leg != nullptr; leg = leg->next) {
    if (leg->discontinuity != 0) continue;
    if (strnlen(leg->name, sizeof leg->name) != prefix + 2) continue;
    if (std::strncmp(leg->name, ident, prefix) != 0) continue;
    if (std::isdigit(static_cast<unsigned char>(leg->name[prefix])) &&
        std::isdigit(static_cast<unsigned char>(leg->name[prefix + 1])))
      ++count;
  }
  return count + 1;
}

void FormatGeneratedName(char (&name)[8], const char* ident, int32_t number) {
  char scratch[32];
  // The precision pads to two digits without cutting longer numbers: KSEA with 4 gives KSE04, with
  // 123 KSE123.
  std::snprintf(scratch, sizeof scratch, "%1.3s%2.2d", ident != nullptr ? ident : "", number);
  std::snprintf(name, sizeof name, "%.7s", scratch);
}

int32_t FindFirstLegByKind(const RouteRecord& route, int32_t kind) {
  for (const RouteLeg* leg = FirstLeg(route.legs); leg != nullptr; leg = leg->next)
    if (leg->discontinuity == 0 && leg->legKind == kind) return leg->legNumber;
  return -1;
}

int32_t FindLastLegByKind(const RouteRecord& route, int32_t kind) {
  const RouteLeg* leg = FirstLeg(route.legs);
  while (leg != nullptr && leg->next != nullptr) leg = leg->next;
  // Going back from the tail makes the first match the last one in route order.
  for (; leg != nullptr; leg = leg->prev)
    if (leg->discontinuity == 0 && leg->legKind == kind) return leg->legNumber;
  return -1;
}

int32_t HasRunwayLeg(const RouteRecord& route) {
  return FindFirstLegByKind(route, LEG_RUNWAY) > 0 ? 1 : 0;
}
