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

void Fill(RouteLeg& leg, const LegSpec& spec, int32_t kind, const std::string& via) {
  std::snprintf(leg.name, sizeof leg.name, "%.7s", spec.name.c_str());
  std::snprintf(leg.via, sizeof leg.via, "%.15s", via.c_str());
  leg.lat = spec.lat;
  leg.lon = spec.lon;
  leg.legKind = spec.kind >= 0 ? spec.kind : kind;
  leg.navFrequency = spec.frequency;
  leg.speed = spec.hasSpeed ? spec.speed : 0.0f;
  leg.altitude = spec.hasAltitude ? spec.altitude : 0;
  leg.altitudeAbove = spec.hasAltitude ? spec.altitudeAbove : 0;
  leg.altitudeKind = static_cast<int16_t>(spec.hasAltitude ? spec.altitudeKind : static_cast<int16_t>(ALT_AT));
  leg.constraintFlags = (spec.hasAltitude ? 0u : NO_ALT_CONSTRAINT) | (spec.hasSpeed ? 0u : NO_SPEED_CONSTRAINT << 16);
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
  leg.procLegType = spec.procLegType;
  leg.procHeading = spec.heading;
  leg.procTurn = spec.turn;
  leg.procCourse = spec.course;
  leg.procLat = spec.hasReference ? spec.refLat : spec.lat;
  leg.procLon = spec.hasReference ? spec.refLon : spec.lon;
  leg.procValue = spec.value;
}

}  // namespace

int32_t AppendLegs(RouteRecord& route, const std::vector<LegSpec>& legs, int32_t kind, const std::string& via) {
  int32_t appended = 0;
  int32_t count = route.legCount > 0 ? route.legCount : 0;
  RouteLeg* last = LastLeg(route.legs);
  for (const LegSpec& spec : legs) {
    if (count >= MAX_ROUTE_LEGS) break;
    auto* leg = static_cast<RouteLeg*>(GlobalAlloc(GPTR, sizeof(RouteLeg)));
    if (leg == nullptr) break;
    Fill(*leg, spec, kind, via);
    leg->prev = last;
    if (last != nullptr) last->next = leg;
    last = leg;
    leg->legNumber = static_cast<int16_t>(++count);
    ++appended;
  }
  route.legCount = count;
  route.legs = last;
  return appended;
}

}  // namespace proclib
