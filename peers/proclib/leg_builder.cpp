/*
 * Turns parsed leg records into blocks of a doubly linked route. AppendLegs finds the tail, then
 * allocates, fills and links one block per record, and updates the route's count and pointer at
 * the end, so a stop halfway still leaves a consistent list.
 */
#include "peers/proclib/leg_builder.h"

#include <cstdio>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/route_enums.h"
#include "host/win/windows.h"

namespace proclib {
namespace {

RouteLeg* LastLeg(RouteLeg* leg) {
  while (leg != nullptr && leg->next != nullptr) leg = leg->next;
  return leg;
}

void Fill(RouteLeg& leg, const LegSpec& def, int32_t kind, const std::string& via) {
  std::snprintf(leg.name, sizeof leg.name, "%.7s", def.name.c_str());
  std::snprintf(leg.via, sizeof leg.via, "%.15s", via.c_str());
  leg.lat = def.lat;
  leg.lon = def.lon;
  // A leg's own kind wins; -1 falls back to the kind of the part being appended.
  leg.legKind = def.kind >= 0 ? def.kind : kind;
  leg.navFrequency = def.frequency;
  leg.speed = def.hasSpeed ? def.speed : 0.0f;
  leg.altitude = def.hasAltitude ? def.altitude : 0;
  leg.altitudeAbove = def.hasAltitude ? def.altitudeAbove : 0;
  leg.altitudeKind = static_cast<int16_t>(def.hasAltitude ? def.altitudeKind : static_cast<int16_t>(ALT_AT));
  // Altitude flags sit in the low 16 bits and speed flags in the high 16. A leg with an altitude
  // but no speed gets just NO_SPEED_CONSTRAINT << 16.
  leg.constraintFlags = (def.hasAltitude ? 0u : NO_ALT_CONSTRAINT) | (def.hasSpeed ? 0u : NO_SPEED_CONSTRAINT << 16);
  for (LegWind& wind : leg.winds) {
    wind.altitude = WIND_ALTITUDE_NONE;
    wind.speed = WIND_SPEED_NONE;
    wind.temperature = TEMPERATURE_NONE;
    wind.propagated = 1;
  }
  leg.temperature = TEMPERATURE_NONE;
  leg.temperatureAltitude = TEMPERATURE_NONE;
  leg.offsetLat = POSITION_NONE;
  leg.offsetLon = POSITION_NONE;
  leg.procLegType = def.procLegType;
  leg.procHeading = def.heading;
  leg.procTurn = def.turn;
  leg.procCourse = def.course;
  leg.procLat = def.hasReference ? def.refLat : def.lat;
  leg.procLon = def.hasReference ? def.refLon : def.lon;
  leg.procValue = def.value;
}

}  // namespace

int32_t AppendLegs(RouteRecord& route, const std::vector<LegSpec>& legs, int32_t kind, const std::string& via) {
  int32_t appended = 0;
  int32_t count = route.legCount > 0 ? route.legCount : 0;
  RouteLeg* last = LastLeg(route.legs);
  for (const LegSpec& def : legs) {
    if (count >= MAX_ROUTE_LEGS) break;
    // GPTR zeroes the block, so `next` is null and fields that Fill leaves alone start at 0.
    auto* leg = static_cast<RouteLeg*>(GlobalAlloc(GPTR, sizeof(RouteLeg)));
    if (leg == nullptr) break;
    Fill(*leg, def, kind, via);
    leg->prev = last;
    if (last != nullptr) last->next = leg;
    last = leg;
    leg->legNumber = static_cast<int16_t>(++count);
    ++appended;
  }
  route.legCount = count;
  // The route is left pointing at its last leg, not its first; readers must rewind through `prev`.
  route.legs = last;
  return appended;
}

}  // namespace proclib
