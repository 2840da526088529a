// Forecast winds and ALT/OAT temperatures hang on the legs: values entered at a
// leg are copied ("propagated") to the legs around it, and the copies follow the
// entries when legs or entries go.
#pragma once

#include <cstdint>

#include "common/fmc/leg_wind.h"
#include "common/fmc/route_leg.h"
#include "common/fmc/route_record.h"

// Clears the winds and the ALT/OAT entered at the leg, with their copies on both
// sides, and refills the emptied slots from the remaining entries.
void RemoveLegWindEntries(RouteLeg& leg, RouteRecord& route);
// A leg passed in flight hands the winds and the ALT/OAT entered at it to the
// next leg where that leg holds their copies, so that they stay in force over
// the rest of the route once the passed leg is removed.
void HandEntriesToNextLeg(RouteLeg& leg);
// Fills empty wind slots n (0..3) from the entered ones.
void PropagateLegWind(RouteRecord& route, int32_t n);
// Fills legs without an ALT/OAT temperature from the entered ones.
void PropagateLegTemperature(RouteRecord& route);
// Order of a leg's wind slots: ascending altitude, slots without an altitude
// (negative) last. -1 or 1.
int32_t CompareWindAltitude(const LegWind& a, const LegWind& b);
