// The flight-dependent end points of a route's procedure legs (a course to a DME
// distance or a radial, an intercept, a climb to an altitude, vectors), computed
// again each main tick from the aircraft's present state.
#pragma once

#include <cstdint>

struct FmcStateRecord;
struct PerfRecord;
struct RouteRecord;
struct SystemsRecord;

// What the end points are computed from: the FMC state (on the ground, the FMC
// position), the ACT performance record, the systems record (null: not bound)
// and the flag that has the offset path drawn again.
struct ConditionalLegParts {
  const FmcStateRecord& fmcState;
  const PerfRecord& perf;
  const SystemsRecord* systems;
  int32_t& offsetPathDirty;
};

// altitudeFt is the altitude the guidance tick last sampled and trueHeading
// the true heading in degrees, 0-360.
void UpdateConditionalLegs(const ConditionalLegParts& parts, RouteRecord& route, float altitudeFt, float trueHeading);

// Where the great circle through P1 and P2 meets the circle of radiusNm about
// the centre: 1 with the point ahead of P1 first (both the same at a tangent),
// or 0 when they do not meet.
int CourseCircleIntersection(double lat1, double lon1, double lat2, double lon2, double centreLat,
                             double centreLon, double radiusNm, double& outLat1, double& outLon1,
                             double& outLat2, double& outLon2);
