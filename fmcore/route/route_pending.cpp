// Empty bodies of route's functions that are declared but not built yet; each
// changes nothing (no holds) until its own file replaces it here.
#include "fmcore/route/route_key_actions.h"

void StepSelectedLeg(RouteRecord&, RouteRecord&, FmcStateRecord&, int32_t) {}
