// The DEPARTURES page's list keys: a SID, a SID transition or a departure runway
// for RTE 1 or RTE 2, put into the route at once (a modification of the active
// route). A page for another airport only shows procedures.
#pragma once

#include <cstdint>

#include "fmcore/route/entry_result.h"

struct FmcModule;

// key 1-5 = 1L-5L, 6-10 = 1R-5R.
EntryResult OnDeparturesKey(FmcModule& m, int32_t key);
