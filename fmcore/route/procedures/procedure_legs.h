// Procedure legs from the procedures library in a work route: loading, the names
// and positions of the special procedure legs, and two leg-list helpers.
#pragma once

#include <cstdint>

#include "common/fmc/route_record.h"
#include "common/procedures/proclib_interface.h"
#include "fmcore/state/nav_database_state.h"

// Append the procedure's legs to the zeroed work route (nothing while skip is set
// or without the library), then name them. LoadApproachLegs also sets the work
// route's destination and attaches its arrival runway record. Each returns the
// work route's leg count.
int32_t LoadSidLegs(GetXmlFileInfoProc proclib, RouteRecord& work, const char* airport, const char* procedure, int32_t skip);
int32_t LoadStarLegs(GetXmlFileInfoProc proclib, RouteRecord& work, const char* airport, const char* procedure, int32_t skip);
int32_t LoadApproachLegs(const NavDatabase& db, GetXmlFileInfoProc proclib, RouteRecord& work, const char* airport, const char* procedure, int32_t skip);

// Kinds of LoadTransitionLegs.
enum TransitionLegKind : int32_t {
  TRANSITION_STAR = 1,
  TRANSITION_SID = 2,
  TRANSITION_APPROACH = 3,
  TRANSITION_SID_RUNWAY = 4,   // `transition` holds a runway designator
  TRANSITION_STAR_RUNWAY = 5,  // `transition` holds a runway designator
};
int32_t LoadTransitionLegs(GetXmlFileInfoProc proclib, RouteRecord& work, const char* airport, const char* procedure,
                           const char* transition, int32_t skip, int32_t kind);

// Names and places the special procedure legs of the list that holds `leg`.
void NameProcedureLegs(RouteLeg* leg);

// 1 when the route has no SID or its SID serves the runway; 0 otherwise, and 0
// for a route with a SID while the library is missing.
int32_t SidServesRunway(GetXmlFileInfoProc proclib, const RouteRecord& route, const char* runway);

// legNumber of the first leg of `other` that is the same fix as leg n of the
// route (same name, within 0.1 degree); 0 when none.
int32_t FindMatchingLeg(const RouteRecord& route, const RouteRecord& other, int32_t n);
// Reverses the leg list in place and numbers it 1..n in the new order.
void ReverseRouteLegs(RouteRecord& route);
