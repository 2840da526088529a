// What the VNAV phases share: the tick they work from, the CLB/DES delete
// request they all take first and the clearing of a deleted constraint. The
// dispatcher (vertical_guidance.cpp) calls the phases; the phases call these.
#pragma once

struct FmcModule;
struct GuidanceOutputs;
struct RouteLeg;
struct RouteRecord;

// What every phase works from this tick.
struct VnavTick {
  FmcModule& m;
  RouteRecord& route;
  RouteLeg& leg1;
  double toLeg1 = 0.0;  // nm from the present position
  GuidanceOutputs& out;  // what the phase sets for the autoflight
};

// The constraint fields of a leg cleared as a VNAV delete leaves them.
void DeleteLegConstraint(RouteLeg& leg);
// A VNAV DES NOW / CLB DIR request: cleared; with a top of descent ahead it
// starts the descent. True when it was there (nothing else runs that tick).
bool TakeDescentDeleteRequest(FmcModule& m);
