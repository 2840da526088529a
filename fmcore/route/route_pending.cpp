// Empty bodies of route's functions that are declared but not built yet; each
// changes nothing (no holds) until its own file replaces it here.
#include "fmcore/route/route_key_actions.h"
#include "fmcore/route/lateral_offset.h"

void OnHoldKey(int32_t*, FmcStateRecord&, RouteRecord&, RouteRecord&) {}
void StepSelectedLeg(RouteRecord&, RouteRecord&, FmcStateRecord&, int32_t) {}
int32_t CountHolds(const RouteRecord&) { return 0; }
// The offset path itself comes with the OFFSET entry on RTE page 1; until then a
// route keeps the offset points it has and the tick's request is simply served.
void ComputeOffsetPath(RouteRecord&, const RouteLeg*, double, double, float) {}
// Holds in the route come with their own work: until then HOLD AT places nothing
// and the "HOLD AT" text stays in the scratchpad.
void PlaceHoldAt(FmcModule&, RouteRecord&, RouteLeg*) {}
void EnterLegsHoldAt(FmcModule&) {}
void HoldAtPresentPosition(FmcModule&) {}
