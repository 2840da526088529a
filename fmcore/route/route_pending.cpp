// Built with the route editing work (holds, DEP/ARR selection, leg winds, route
// segments); until then these change nothing. EXEC lives with the modification
// cycle (fmcore/route/modification.cpp).
#include "fmcore/route/route_key_actions.h"

void OnHoldKey(int32_t*, FmcStateRecord&, RouteRecord&, RouteRecord&) {}
void OnDepArrIndexKey(int32_t) {}
void StepSelectedLeg(RouteRecord&, RouteRecord&, FmcStateRecord&, int32_t) {}
int32_t CountRouteSegments(const RouteRecord&) { return 0; }
int32_t CountHolds(const RouteRecord&) { return 0; }
