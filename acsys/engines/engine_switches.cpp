/*
 * Gathers the switch and state values of both engines from three records of the systems block into
 * one struct per engine, so the engine code need not know which record holds what.
 */
#include "acsys/engines/engine_switches.h"

#include "common/systems/systems_block.h"

namespace acsys {

void ReadEngineSwitches(const SystemsBlock& block, EngineSwitches out[2]) {
  // Resetting first stops a reused array from keeping values of a record that is no longer bound.
  // The defaults mean fuel on and no oil loss or engine cut.
  out[0] = EngineSwitches{};
  out[1] = EngineSwitches{};
  if (const AntiIceRecord* a = block.antiIce()) {
    out[0].fuelControl = a->fuelControlLeft;
    out[1].fuelControl = a->fuelControlRight;
    out[0].fuelCondition = a->fuelConditionLeft;
    out[1].fuelCondition = a->fuelConditionRight;
    out[0].starter = a->starterLeft;
    out[1].starter = a->starterRight;
  }
  if (const EngineStartRecord* s = block.engineStart()) {
    out[0].startAir = s->startAirLeft;
    out[1].startAir = s->startAirRight;
  }
  if (const IrsRecord* irs = block.irs()) {
    out[0].ignition = irs->ignitionLeft;
    out[1].ignition = irs->ignitionRight;
    out[0].failure = irs->engineFailureLeft;
    out[1].failure = irs->engineFailureRight;
    out[0].run = irs->engineRunLeft;
    out[1].run = irs->engineRunRight;
  }
}

}  // namespace acsys
