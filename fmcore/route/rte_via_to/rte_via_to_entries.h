// The entries on the rows of the RTE VIA/TO sub-pages, on the route the RTE pages
// show (rteRouteShown): VIA names the airway by which the route leaves the row
// before, or with DELETE/DIRECT takes out the airway or procedure of the row; TO
// names where the row's airway ends, or puts a waypoint into the route at the
// row. Row 1-5 of sub-page rtePage. Each does nothing while a message is shown.
#pragma once

#include <cstdint>

#include "fmcore/route/entry_result.h"
#include "fmcore/route/entry_scratchpad.h"

struct FmcModule;

EntryResult EnterRteVia(const EntryScratchpad& sp, FmcModule& m, int32_t row);
EntryResult EnterRteTo(const EntryScratchpad& sp, FmcModule& m, int32_t row);
