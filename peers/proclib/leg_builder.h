// Procedure legs appended to the caller's route as fixed global blocks, the way
// the FMC frees them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/fmc/route_record.h"
#include "peers/proclib/procedure_file.h"

namespace proclib {

// Appends the legs with `kind` (unless a leg names its own) and `via`, as long as
// the route holds fewer than MAX_ROUTE_LEGS legs. Returns the number appended.
int32_t AppendLegs(RouteRecord& route, const std::vector<LegSpec>& legs, int32_t kind, const std::string& via);

}  // namespace proclib
