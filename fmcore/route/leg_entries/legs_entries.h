// The entries of the LEGS page on the route it shows (RTE 1 or 2 by
// legsRouteShown): waypoints on the left keys (insert, close up, direct-to, pick
// up and move a leg, delete to a discontinuity), speed/altitude constraints on
// the right, the intercept course on 6R, and the direct-to offers ABEAM PTS and
// RTE COPY. Each does nothing while a message is shown.
#pragma once

#include <cstdint>

#include "fmcore/route/entry_result.h"
#include "fmcore/route/entry_scratchpad.h"

struct FmcModule;

// Lines 1-5 of the shown sub-page.
EntryResult EnterLegsWaypoint(const EntryScratchpad& sp, FmcModule& m, int32_t line);
EntryResult EnterLegsConstraint(const EntryScratchpad& sp, FmcModule& m, int32_t line);
// INTC CRS: confirms, copies down or takes the course the modified route is
// joined on, and places its FROM point 300 nm back along it.
EntryResult EnterLegsInterceptCourse(const EntryScratchpad& sp, FmcModule& m);
// ABEAM PTS: points abeam the legs the direct-to leaves out, in the direct-to
// work route that EXEC then flies. ROUTE FULL, and no points, when they would
// not all fit.
EntryResult CreateAbeamPoints(const EntryScratchpad& sp, FmcModule& m);
// RTE COPY: the route as flown before the modification becomes the other route,
// without predictions.
EntryResult CopyRouteToInactive(const EntryScratchpad& sp, FmcModule& m);
// The shown route's LEGS STEP leg (the PLAN map's centre): on by one leg, by two
// over a discontinuity, back to 1 after the last; the sub-page follows it.
void StepLegsPlanCentre(FmcModule& m);
