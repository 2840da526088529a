// The entries behind the ALTN pages' keys. Each reads the scratchpad and
// returns what the CDU makes of it: a refused entry's message, an accepted one
// cleared, a value copied down.
#pragma once

#include <cstdint>

#include "fmcore/route/entry_result.h"

struct FmcModule;
struct FmcStateRecord;

// ALTN list 1L-4L (row 1-4): DELETE, select (empty scratchpad) or an airport.
EntryResult EnterAltnAirport(FmcModule& m, int32_t row);
// ALTN list 5R: the two inhibited airports ("AAAA/BBBB", "AAAA", "/BBBB").
EntryResult EnterAltnInhibit(FmcModule& m);
// ALTN detail 1L DIRECT TO, 2L OFFSET, 3L VIA (row 1-3).
EntryResult SelectAltnVia(FmcModule& m, int32_t row);
// ALTN detail 1R, 2R, 3R, 4R.
EntryResult EnterAltnAltitude(FmcModule& m);
EntryResult EnterAltnSpeed(FmcModule& m);
EntryResult EnterAltnWind(FmcModule& m);
EntryResult EnterAltnAltOat(FmcModule& m);

// The route number (1 or 2) the ALTN pages work on: RTE 1 while it is flown.
int32_t AltnRouteNumber(const FmcStateRecord& s);
