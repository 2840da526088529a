// The entries behind the ALTN pages' keys. Each reads the scratchpad; a refused
// entry posts its message, an accepted one clears the scratchpad.
#pragma once

#include <cstdint>

struct FmcModule;
struct FmcStateRecord;

// ALTN list 1L-4L (row 1-4): DELETE, select (empty scratchpad) or an airport.
void EnterAltnAirport(FmcModule& m, int32_t row);
// ALTN list 5R: the two inhibited airports ("AAAA/BBBB", "AAAA", "/BBBB").
void EnterAltnInhibit(FmcModule& m);
// ALTN detail 1L DIRECT TO, 2L OFFSET, 3L VIA (row 1-3).
void SelectAltnVia(FmcModule& m, int32_t row);
// ALTN detail 1R, 2R, 3R, 4R.
void EnterAltnAltitude(FmcModule& m);
void EnterAltnSpeed(FmcModule& m);
void EnterAltnWind(FmcModule& m);
void EnterAltnAltOat(FmcModule& m);

// The route number (1 or 2) the ALTN pages work on: RTE 1 while it is flown.
int32_t AltnRouteNumber(const FmcStateRecord& s);
