// The ARRIVALS page's list keys: a STAR, a STAR transition, an approach, an
// approach transition or a bare runway for RTE 1 or RTE 2, put into the route at
// once (a modification of the active route), and the RWY EXT entry of a bare
// runway. A page for another airport only shows procedures.
#pragma once

#include <cstdint>

#include "fmcore/route/entry_result.h"

struct FmcModule;

// key 1-5 = 1L-5L, 6-10 = 1R-5R.
EntryResult OnArrivalsKey(FmcModule& m, int32_t key);
