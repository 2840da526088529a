// What the systems module senses of a flying aircraft besides the IRS: the radio
// altitude for the autoflight, the engine fuel-control switches in "run" and the
// engine run flags while the simulator's engines burn fuel.
#pragma once

#include "common/systems/anti_ice_record.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/irs_record.h"
#include "peers/systems/irs_units.h"

namespace systems {

// Radio altitude (ft) from token 614 (metres, 17 ft above the wheels).
double RadioAltitudeFt(const SimulatorVariables& variables);

void FollowAircraft(const SimulatorVariables& variables, AutoflightRecord& autoflight, AntiIceRecord& antiIce,
                    IrsRecord& irs);

}  // namespace systems
