// The vertical profile of the flown route: for every leg ahead the predicted
// altitude and speed (where unconstrained), time and fuel; T/C, T/D, E/D, the
// descent target and the destination values in the ACT performance record;
// and the descent path the vertical guidance flies.
#pragma once

#include <cstdint>

struct FmcModule;
struct GuidanceOutputs;
struct RouteRecord;

// reset 1 after an executed modification or a recalculation request: the
// remembered violated descent constraint is forgotten and INSUFFICIENT FUEL
// may be posted again. A null route or one without legs predicts nothing.
// The descent constraint and the nearest airports go to the guidance outputs.
void ComputeRoutePredictions(FmcModule& m, RouteRecord* route, int32_t reset, GuidanceOutputs& out);
