// A leg's forecast winds on the course of the stretch flown to it. A leg's own
// course runs on to the next leg; the stretch that ends at a leg is flown on
// the course of the leg before it. Unlinked copies, for ground speeds and wind
// ratios only.
#pragma once

#include "common/fmc/route_leg.h"

// `leg` on the course of `before` (the leg the stretch starts at), or on its
// own course when there is none or `before` has no length to fly.
RouteLeg StretchBetween(const RouteLeg* before, const RouteLeg& leg);
