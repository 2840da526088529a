/*
 * Reads the simulator's tokens and writes what they say of radio altitude and running engines into
 * the systems records.
 */
#include "peers/systems/aircraft_follower.h"

namespace systems {

double RadioAltitudeFt(const SimulatorVariables& variables) {
  // A reading of 30.48 m is 100 ft, and less 17 gives 83; without a reader the result is 0.
  return variables ? variables(614) / 0.3048 - 17.0 : 0.0;
}

void FollowAircraft(const SimulatorVariables& variables, AutoflightRecord& autoflight, AntiIceRecord& antiIce,
                    IrsRecord& irs) {
  if (!variables) return;
  autoflight.radioAltitude = RadioAltitudeFt(variables);
  antiIce.fuelControlLeft = 1;
  antiIce.fuelControlRight = 1;
  // Tokens 131 and 166: combustion of the left and right engine.
  irs.engineRunLeft = variables(131) != 0.0 ? 1 : 0;
  irs.engineRunRight = variables(166) != 0.0 ? 1 : 0;
}

}  // namespace systems
