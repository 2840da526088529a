// Route legs as <Leg> elements that the procedure file reader gives back as the
// same legs.
#pragma once

#include <vector>

#include <pugixml.hpp>

#include "common/fmc/route_record.h"

namespace proclib {

// The route's legs from its first, discontinuities left out, at most
// MAX_ROUTE_LEGS of them. The walk is bounded so that a broken list cannot hold it.
std::vector<const RouteLeg*> LegsToWrite(const RouteRecord& route);

// Appends one <Leg> for `leg` to `parent` (before `before` when it is set).
void AppendLegElement(pugi::xml_node parent, const RouteLeg& leg, pugi::xml_node before = pugi::xml_node());

}  // namespace proclib
