// The legs of a route as the module tests read them: leg 1 wherever the
// route's leg pointer rests, a leg by name, and the names in order.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "common/fmc/route_leg.h"
#include "common/fmc/route_record.h"

inline RouteLeg* FirstRouteLeg(const RouteRecord& route) {
  RouteLeg* leg = route.legs;
  while (leg != nullptr && leg->prev != nullptr) leg = leg->prev;
  return leg;
}

inline std::string LegName(const RouteLeg& leg) { return std::string(leg.name, strnlen(leg.name, sizeof leg.name)); }

// Leg 1's name, "(none)" for an empty route.
inline std::string FirstLegName(const RouteRecord& route) {
  const RouteLeg* leg = FirstRouteLeg(route);
  return leg == nullptr ? std::string("(none)") : LegName(*leg);
}

// The first leg of that name; null when there is none.
inline const RouteLeg* RouteLegNamed(const RouteRecord& route, const std::string& name) {
  for (const RouteLeg* leg = FirstRouteLeg(route); leg != nullptr; leg = leg->next)
    if (LegName(*leg) == name) return leg;
  return nullptr;
}

inline std::vector<std::string> RouteLegNames(const RouteRecord& route) {
  std::vector<std::string> names;
  for (const RouteLeg* leg = FirstRouteLeg(route); leg != nullptr; leg = leg->next) names.push_back(LegName(*leg));
  return names;
}
