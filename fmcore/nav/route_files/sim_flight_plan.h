// The simulator's flight plans (INI form, section [flightplan]) read as routes.
#pragma once

#include <cstdint>

#include "common/fmc/route_record.h"

// sign x (degrees + minutes / 60); the sign is -1 for 'S' and 'W'.
double DegMinToDegrees(char hemisphere, int32_t degrees, double minutes);

// Origin, destination, departure runway and up to 121 waypoint legs. 1 when at
// least one waypoint was taken; a plan without waypoints clears the route.
int32_t ReadSimFlightPlan(const char* path, RouteRecord& route);
