/*
 * Builds a synthetic westbound route and wires it into a module and its records. The constructor
 * projects each fix from the one before, adds winds and constraints as the shape asks, then
 * overrides the last two legs and derives geometry and destination from the finished list. Phase
 * moves only the aircraft and the VNAV phase, so one route can serve several phases.
 */
#include "route_setup.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "bench_support.h"
#include "common/fmc/fmc_state_enums.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/leg_editing/leg_creation.h"
#include "fmcore/state/record_defaults.h"

// The low 16 bits of constraintFlags go with the altitude, the high 16 with the speed. Each helper
// clears only its own half, so a leg can carry both constraints, set in either order.
void Constrain(RouteLeg& leg, int16_t kind, int32_t altitude, int32_t above) {
  leg.constraintFlags &= 0xFFFF0000u;
  leg.altitudeKind = kind;
  leg.altitude = altitude;
  leg.altitudeAbove = above;
}

void ConstrainSpeed(RouteLeg& leg, float speed) {
  leg.constraintFlags &= 0x0000FFFFu;
  leg.speed = speed;
}

RouteSetup::RouteSetup(double airwayLegNm, RouteShape shape, int32_t legs) : legs_(legs) {
  const bool constrainEveryLeg = shape == RouteShape::kEveryLeg;
  const bool winds =
      shape == RouteShape::kBenchRoute || shape == RouteShape::kEveryLeg || shape == RouteShape::kWindsEveryLeg;
  const bool airwayConstraints = shape == RouteShape::kBenchRoute;
  const bool starConstraints = shape == RouteShape::kBenchRoute || shape == RouteShape::kMissedChain;
  systems.performanceData = &SampleModel();
  systems.descentPath = &path;
  m.systems = &systems;
  SetPerfDefaults(m.perfAct);
  PerfRecord& p = m.perfAct;
  p.grossWeight = 350;
  p.zfw = 280;
  p.fuel = 70;
  p.costIndex = 100;
  p.cruiseAltitude = 35000;
  p.descentTransitionSpeed = 250;
  p.v2 = 150;
  m.fmcState.utcHours = 12.0;
  m.guidance.lat = 50.0;
  m.guidance.lon = 8.0;
  route.fromLat = route.fromLon = 200.0;
  route.originRunway.runwayLength = 10000;
  route.originRunway.elevation = 400;
  double lat = 50.0, lon = 8.0;
  // The STAR and the final legs by their place before the runway (the
  // 200-leg route's numbers).
  const int32_t fromEnd = 200 - legs;
  for (int i = 1; i <= legs; ++i) {
    // A shorter route loses airway legs: with 50 legs, leg 7 becomes 157, leg 41 becomes 191,
    // where the STAR starts, and leg 50 becomes 200, the runway.
    const int n = i > 6 ? i + fromEnd : i;
    const bool sid = n <= 6, star = n > 190;
    const double nm = sid ? 8.0 : star ? 12.0 : airwayLegNm;
    ProjectGreatCircle(lat, lon, nm, 270.0, lat, lon);
    const std::string name = n == 199 ? "RX27" : n == 200 ? "RW27L" : "W" + std::to_string(i);
    RouteLeg& leg = *NewLeg(route, lat, lon, sid ? LEG_SID : star ? LEG_STAR : LEG_AIRWAY, name.c_str(), i);
    if (winds) {
      for (int k = 0; k < 4; ++k)
        leg.winds[k] = LegWind{5000 + 10000 * k, 20 + 15 * k, (200 + 40 * k + i) % 360, -2000, 1};
      leg.windCount = 4;
    }
    if (constrainEveryLeg) {
      Constrain(leg, ALT_AT, std::max(400, 34000 - 150 * i));
      if (i % 3 == 0) ConstrainSpeed(leg, 240.0f + (i % 7));
    } else if (sid && i % 2 == 0) {
      Constrain(leg, i == 6 ? ALT_AT : ALT_ABOVE, 2000 * i);
    } else if (airwayConstraints && !sid && !star && i % 10 == 0) {
      Constrain(leg, ALT_ABOVE, 20000);
    } else if (starConstraints && star && n < 199) {
      // Legs 192, 194, 196 and 198 get 32000, 30000, 28000 and 26000.
      if (n % 2 == 0) Constrain(leg, ALT_ABOVE, 34000 - 1000 * (n - 190));  // missed: a chain
      if (n == 197) Constrain(leg, ALT_AT, 6000);
      if (n == 195) ConstrainSpeed(leg, 250.0f);
    }
  }
  // Set after the loop to replace what kEveryLeg assigned, 4150 and 4000 on a 200-leg route.
  Constrain(*FindLeg(route.legs, legs - 1), ALT_AT, 3000);
  RouteLeg& runway = *FindLeg(route.legs, legs);
  Constrain(runway, ALT_AT, 400);
  int32_t dirty = 0;
  RecomputeLegGeometry(route, dirty);
  route.destLat = runway.lat;
  route.destLon = runway.lon;
  route.destElevation = 400;
  std::strcpy(route.destRunway.runway, "27L");
}

RouteSetup::~RouteSetup() { ClearRoute(route); }

void RouteSetup::Phase(int32_t phase) {
  m.fmcState.vnavPhase = phase;
  // The descent needs at least 16 legs, or the number falls below 1.
  const int32_t number = phase == VNAV_CLIMB ? 1 : phase == VNAV_CRUISE ? legs_ / 5 : legs_ - 15;
  const RouteLeg& leg = *FindLeg(route.legs, number);
  m.guidance.lat = leg.lat;
  // The route runs west, so 0.1 degree east is about 3.9 nm before the fix.
  m.guidance.lon = leg.lon + 0.1;
  m.guidance.altitude = phase == VNAV_CLIMB ? 400.0f : phase == VNAV_CRUISE ? 35000.0f : 30000.0f;
}
