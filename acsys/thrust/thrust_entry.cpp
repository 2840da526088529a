// The 200 ms timer's work and the thrust state's start, on the module's state.
#include "acsys/thrust/thrust_entry.h"

#include "acsys/frame/later_services.h"
#include "acsys/frame/module_state.h"
#include "acsys/thrust/thrust_tick.h"

namespace acsys {

ThrustContext ModuleThrustContext() {
  ModuleState& m = Module();
  PublishedStorage& p = Published();
  ThrustContext c;
  c.block = &m.block;
  c.model = &p.performanceModel;
  c.airData = &p.airData;
  c.state = &m.thrust;
  c.leverRange = &m.leverRange;
  c.leftBusPower = &m.services.leftBusPower;
  return c;
}

void InitialiseThrustState() { InitialiseThrust(ModuleThrustContext()); }

void ThrustManagementTick() { RunThrustTick(ModuleThrustContext()); }

}  // namespace acsys
