// Removing the arrival part of a route when its destination changes: the runway
// leg with its placeholder, then the approach legs, each followed by tidying the
// discontinuities left behind.
#pragma once

#include "common/fmc/route_record.h"

void RemoveRunwayLeg(RouteRecord& route);
void RemoveApproachLegs(RouteRecord& route);
