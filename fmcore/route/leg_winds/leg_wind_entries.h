// The forecast winds and the ALT/OAT of the flown route's legs, as the LEGS WIND
// page edits them. The wind altitudes are one set for the whole route: adding or
// deleting one acts on every leg. A direction/speed or an ALT/OAT entered at a
// leg is copied (marked propagated) to the legs after it up to the next leg with
// its own value, and to the legs before it while no earlier leg has one. Every
// change to the flown route is a modification that EXEC makes active.
#pragma once

#include <cstdint>

#include "common/fmc/fmc_state_record.h"
#include "fmcore/route/entry_result.h"
#include "fmcore/state/routes_of_state.h"

struct FmcModule;
struct RouteLeg;
struct RouteRecord;

// The leg windLegNumber names in the numbered active route, null when that leg
// is no longer in the route.
RouteLeg* ShownWindLeg(RouteSlots& routes, const FmcStateRecord& state);
const RouteLeg* ShownWindLeg(const RouteSlots& routes, const FmcStateRecord& state);

// A wind or ALT/OAT altitude in feet: 350 and FL350 are 35000, 12345 is 12340;
// -1 for any other text.
int32_t ParseWindAltitude(const char* text);

// RTE DATA 1R-5R: the leg on that line (row 1-5) of the flown route becomes the
// LEGS WIND leg and the result shows that page; the page stays on a
// discontinuity or past the end of the route.
EntryResult SelectLegForWind(FmcModule& m, int32_t row);

// 1L: a new wind altitude for the whole route, or DELETE of the fourth; 2L-4L:
// DELETE of that altitude; 5L (and 6L without ERASE) clear the scratchpad.
EntryResult EnterLegWindAltitude(FmcModule& m, int32_t row);
// 1R-4R: direction/speed at the altitude of that line for the shown leg.
EntryResult EnterLegWindDirSpeed(FmcModule& m, int32_t row);
// 5R: the ALT/OAT temperature of the shown leg.
EntryResult EnterLegWindAltOat(FmcModule& m);
