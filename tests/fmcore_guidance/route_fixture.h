// Routes for the guidance tests, made with the route model's own leg creation
// and geometry: legs along a great circle from a start point, with the
// constraint fields a procedure or the LEGS page would set.
#pragma once

#include <cstdint>

#include "common/fmc/route_enums.h"
#include "common/fmc/route_record.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/leg_editing/leg_creation.h"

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
