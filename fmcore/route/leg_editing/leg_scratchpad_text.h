// The text a leg leaves in the scratchpad when the pilot picks it up on LEGS or
// copies it down on the RTE pages: typed back in, it names the same place.
#pragma once

#include <string>

#include "common/fmc/route_leg.h"

// A lat/lon or airway-crossing leg as its position, a place-bearing leg as its
// place, bearing and distance, any other leg as its name.
std::string LegScratchpadText(const RouteLeg& leg);
