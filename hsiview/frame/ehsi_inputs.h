// Gathering one frame's inputs and the air data derived from them.
#pragma once

#include "hsiview/frame/ehsi_state.h"

// The simulator position of tokens 71/72 (raw units) in degrees.
constexpr double EHSI_LAT_UNITS_PER_DEG = 111130.40236;
constexpr double EHSI_LON_UNITS_PER_DEG = 781874922259.2;
// The FMC's "no position" latitude.
constexpr double EHSI_NO_FMC_POSITION = 200.0;

// The navigation arrays, route data, tokens, ADF values, the side's items and
// the positions, read from the bound records and the simulator.
void GatherEhsiInputs(EhsiModule& m);

// The side's IRS validity: heading, latitude and longitude within their ranges
// for an IRS index 0..2; anything else is not valid.
bool SourceIrsValid(const IrsRecord* irs, int32_t source);

// Heading, variation, true airspeed, wind, ground speed and track from the
// inputs read in the previous frame.
void UpdateEhsiAirData(EhsiModule& m);
