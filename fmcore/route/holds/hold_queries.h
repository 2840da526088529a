// Finding the holds of a route: legs marked as holds, counted from leg 1.
#pragma once

#include <cstdint>

#include "common/fmc/route_leg.h"
#include "common/fmc/route_record.h"

// The n-th hold of the route (n from 1); null when there are fewer or n < 1.
RouteLeg* FindHold(const RouteRecord& route, int32_t n);
// The number of holds from leg 1 up to and including leg `legNumber`; 0 when no
// leg has that number.
int32_t HoldIndexOfLeg(const RouteRecord& route, int32_t legNumber);
// The hold the HOLD page shows: holdShown below 1 counts as the first hold.
RouteLeg* ShownHold(const RouteRecord& route, int32_t holdShown);
