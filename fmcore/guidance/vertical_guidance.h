// The vertical step of the guidance cycle, split by VNAV phase. Each phase
// reads the aircraft as the tick saw it and writes the VNAV outputs of the
// systems record, the ACT performance record's targets and the crew messages.
#pragma once

#include <cstdint>

struct FmcModule;
struct RouteLeg;
struct RouteRecord;

// The ECON climb, cruise and descent speeds and the maximum-angle speed of the
// ACT performance record, refreshed every tick from weight and cost index.
void UpdateVnavSpeedSchedules(FmcModule& m);

// What every phase works from this tick.
struct VnavTick {
  FmcModule& m;
  RouteRecord& route;
  RouteLeg& leg1;
  double toLeg1 = 0.0;  // nm from the present position
};

void FlyVnavClimb(VnavTick& t);
void FlyVnavCruise(VnavTick& t);
void FlyVnavDescent(VnavTick& t);

// The constraint fields of a leg cleared as a VNAV delete leaves them.
void DeleteLegConstraint(RouteLeg& leg);
// A VNAV DES NOW / CLB DIR request: cleared; with a top of descent ahead it
// starts the descent. True when it was there (nothing else runs that tick).
bool TakeDescentDeleteRequest(FmcModule& m);
