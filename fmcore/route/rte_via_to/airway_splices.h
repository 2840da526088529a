// Airways in a route: the fixes of an airway section put in where an airway-join
// leg waits for its end (or in place of a section already there), one airway
// joined to the next at their common fix or where their tracks cross, and a
// section taken out again. Airways are read from the airway file into a work
// route; legs of one reading share its load stamp (procLat), and a computed
// crossing point carries kAirwayCrossingMark in procLon.
#pragma once

#include <cstdint>

#include "common/fmc/fmc_state_record.h"
#include "common/fmc/route_leg.h"
#include "common/fmc/route_record.h"
#include "fmcore/state/nav_database_state.h"
#include "fmcore/state/routes_of_state.h"

struct FmcModule;

inline constexpr double kAirwayCrossingMark = 300.0;

enum AirwaySpliceResult : int32_t {
  AIRWAY_NOT_DONE = 0,  // no such fix, no meeting point, nothing to put in: route unchanged
  AIRWAY_DONE = 1,
  AIRWAY_NO_ROOM = 2,  // the result would pass MAX_ROUTE_LEGS: route unchanged
};

// 1 for a computed airway crossing point.
bool IsAirwayCrossing(const RouteLeg& leg);

// From `first` on, the consecutive legs of its airway section (the name, kind
// LEG_AIRWAY, first's load stamp, no discontinuity); then a discontinuity left at
// the route's start and one at its end.
void RemoveAirwaySection(RouteRecord& route, const char* airway, RouteLeg* first);

// What an airway splice uses: the database the airway is read from, the state
// record and route slots (the modification started on the active route), and
// the module's request to compute the offset path afresh.
struct AirwaySpliceParts {
  NavDatabase& navDb;
  FmcStateRecord& state;
  RouteSlots& routes;
  int32_t& offsetPathDirty;
};
AirwaySpliceParts AirwaySplicePartsOf(FmcModule& m);

// RTE TO on a row whose VIA leg is viaLeg (an airway-join leg, or the last leg of
// an airway section, toLeg then being that same leg): the airway's fixes up to
// toFix. Route n (1 or 2) is modified first when it is the active one, once the
// splice is sure to go through.
int32_t InsertAirwaySegment(const AirwaySpliceParts& parts, int32_t n, RouteRecord& route, RouteLeg* toLeg,
                            RouteLeg* viaLeg, const char* toFix, const char* airway);

// VIA of a new airway (its fixes in `next`, in file order) on the row after the
// join leg of the previous airway: the previous airway's fixes from the join fix
// up to where the two meet, then a join leg of the new airway there. The previous
// airway is read forward (reverse 0) or backward (1). `next` is emptied.
int32_t InsertAirwayToIntersection(NavDatabase& db, RouteRecord& route, RouteLeg* joinLeg, RouteRecord& next,
                                   int32_t reverse);
