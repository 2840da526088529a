// Small questions about a route's legs. Searches skip discontinuity legs.
#pragma once

#include <cstdint>

#include "common/fmc/route_leg.h"
#include "common/fmc/route_record.h"

// 1 when the names are equal and latitude and longitude each differ by at most
// 0.1 degree.
int32_t SameFix(const RouteLeg& a, const RouteLeg& b);

// One leg with its position and the reference position, for sorting by distance.
struct LegDistanceEntry {
  RouteLeg* leg;
  double legLat;
  double legLon;
  double refLat;
  double refLon;
};
// Nearer first: -1, 0 or 1.
int32_t CompareLegDistance(const LegDistanceEntry& a, const LegDistanceEntry& b);
// Reorders all legs by great-circle distance from the position, numbered 1..n.
void SortLegsByDistance(RouteRecord& route, double lat, double lon);

// 1 + the number of legs named after the ident's first (up to) three characters
// followed by two digits.
int32_t NextGeneratedNameNumber(const char* ident, const RouteRecord& route);
// Generated waypoint name: the first three characters of the ident and the number
// ("%1.3s%2.2d"), cut to the 7 characters of a leg name.
void FormatGeneratedName(char (&name)[8], const char* ident, int32_t number);

// legNumber of the first / last leg of the kind, or -1.
int32_t FindFirstLegByKind(const RouteRecord& route, int32_t kind);
int32_t FindLastLegByKind(const RouteRecord& route, int32_t kind);
int32_t HasRunwayLeg(const RouteRecord& route);
