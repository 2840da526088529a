// The light switch variables on the module's systems block.
#include "acsys/frame/later_services.h"
#include "acsys/frame/module_state.h"
#include "acsys/lights/light_variables.h"

namespace acsys {

void RegisterLightVariables() { RegisterLightSwitchVariables(); }
void PublishLightVariables() { PublishLightSwitchVariables(Module().block); }
void SyncLightVariables() { SyncLightSwitchVariables(Module().block); }

}  // namespace acsys
