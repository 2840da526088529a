// What a page keeps only while it is shown: off the SAVE pages their names and
// pending save go, off SELECT DESIRED WAYPOINT its candidates, off the
// DEPARTURES and ARRIVALS pages (and those that borrow their lists) the
// procedure lists and the selection. Runs each main tick after the keys.
#pragma once

#include "fmcore/state/fmc_module_state.h"

void ReleasePageData(FmcModule& m);
