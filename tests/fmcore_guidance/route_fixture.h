// Routes for the guidance tests, made with the route model's own leg creation
// and geometry: legs along a great circle from a start point, with the
// constraint fields a procedure or the LEGS page would set.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>

#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_enums.h"
#include "common/fmc/route_record.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/leg_editing/leg_creation.h"
#include "fmcore/state/fmc_module_state.h"

class RouteBuilder {
 public:
  RouteBuilder(RouteRecord& route, double lat, double lon, double courseDeg)
      : route_(route), lat_(lat), lon_(lon), course_(courseDeg) {}

  // The next leg `nm` further along the course.
  RouteLeg& Leg(const char* name, double nm, int32_t kind = LEG_WAYPOINT) {
    ProjectGreatCircle(lat_, lon_, nm, course_, lat_, lon_);
    RouteLeg* leg = NewLeg(route_, lat_, lon_, kind, name, route_.legCount + 1);
    return *leg;
  }
  // Distances and courses between the legs, as every route edit ends.
  void Finish() {
    int32_t dirty = 0;
    RecomputeLegGeometry(route_, dirty);
  }

 private:
  RouteRecord& route_;
  double lat_, lon_, course_;
};

inline void ConstrainAltitude(RouteLeg& leg, int16_t kind, int32_t altitude, int32_t altitudeAbove = 0) {
  leg.constraintFlags &= 0xFFFF0000u;
  leg.altitudeKind = kind;
  leg.altitude = altitude;
  leg.altitudeAbove = altitudeAbove;
}

inline void ConstrainSpeed(RouteLeg& leg, float speed) {
  leg.constraintFlags &= 0x0000FFFFu;
  leg.speed = speed;
}

// A row of a route laid out as a table: the leg's name, its distance from the
// leg before, and the constraints a procedure or the LEGS page gives it (an
// altitude kind of kNoAltitudeConstraint and a speed of 0 for none).
inline constexpr int16_t kNoAltitudeConstraint = -1;
struct LegRow {
  const char* name;
  double nm;
  int16_t altitudeKind = kNoAltitudeConstraint;
  int32_t altitude = 0;
  float speed = 0.0f;
  int32_t kind = LEG_WAYPOINT;
};

// Lays the rows out after the builder's legs, finishes the route, then
// constrains them; the legs by reference in the rows' order, for
// `auto [target, low] = LayOutLegs(b, {{"TGT", 30, ALT_AT, 8000}, {"LOW", 20}});`
template <size_t N>
auto LayOutLegs(RouteBuilder& b, const LegRow (&rows)[N]) {
  std::array<RouteLeg*, N> legs{};
  for (size_t i = 0; i < N; ++i) legs[i] = &b.Leg(rows[i].name, rows[i].nm, rows[i].kind);
  b.Finish();
  for (size_t i = 0; i < N; ++i) {
    if (rows[i].altitudeKind != kNoAltitudeConstraint) ConstrainAltitude(*legs[i], rows[i].altitudeKind, rows[i].altitude);
    if (rows[i].speed > 0.0f) ConstrainSpeed(*legs[i], rows[i].speed);
  }
  return [&]<size_t... I>(std::index_sequence<I...>) { return std::tie(*legs[I]...); }(std::make_index_sequence<N>{});
}

// Ends a route at a runway leg (AT its 400-ft elevation) that is also the
// destination, and gives the legs their distances and courses.
inline RouteLeg& FinishAtRunway(RouteBuilder& b, RouteRecord& route, const char* name, double nm, const char* runway) {
  RouteLeg& leg = b.Leg(name, nm, LEG_RUNWAY);
  ConstrainAltitude(leg, ALT_AT, 400);
  b.Finish();
  route.destLat = leg.lat;
  route.destLon = leg.lon;
  route.destElevation = 400;
  std::strcpy(route.destRunway.runway, runway);
  return leg;
}

// The climb to LVL's AT 10000, 60 nm west of (lat, lon) and reached well
// before it, over C1 to C4 10 nm apart; six airway legs of 30 nm and END
// (AT 5000) 60 nm on; the destination far to the west.
inline void RouteWithALevelSegment(RouteRecord& route, double lat, double lon) {
  RouteBuilder b(route, lat, lon, 270.0);
  for (int i = 1; i <= 4; ++i) b.Leg(("C" + std::to_string(i)).c_str(), 10, LEG_SID);
  ConstrainAltitude(b.Leg("LVL", 20, LEG_SID), ALT_AT, 10000);
  for (int i = 1; i <= 6; ++i) b.Leg(("A" + std::to_string(i)).c_str(), 30, LEG_AIRWAY);
  ConstrainAltitude(b.Leg("END", 60), ALT_AT, 5000);
  b.Finish();
  route.destLat = 50.0;
  route.destLon = -2.0;
}

// The aircraft at the origin, 400 ft, before the climb: 350 thousand lb (zero
// fuel 280, fuel 70, reserves 8), CI 100, FL350, 250/10000, V2 150, 12:00 UTC;
// the route without a FROM point, from a 10000-ft runway at 400 ft.
inline void ReadyForTheClimb(FmcModule& m, RouteRecord& route, double lat, double lon) {
  PerfRecord& p = m.perfAct;
  p.grossWeight = 350;
  p.zfw = 280;
  p.fuel = 70;
  p.reserves = 8;
  p.costIndex = 100;
  p.cruiseAltitude = 35000;
  p.descentTransitionSpeed = 250;  // 250/10000
  p.v2 = 150;
  m.fmcState.utcHours = 12.0;
  m.fmcState.vnavPhase = VNAV_CLIMB;
  m.guidance.lat = lat;
  m.guidance.lon = lon;
  m.guidance.altitude = 400;
  route.fromLat = 200.0;
  route.fromLon = 200.0;
  route.originRunway.runwayLength = 10000;
  route.originRunway.elevation = 400;
}
