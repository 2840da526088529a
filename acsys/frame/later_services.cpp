#include "acsys/frame/later_services.h"

#include "acsys/frame/module_state.h"

namespace acsys {

// Built with the light switch variables.
void RegisterLightVariables() {}
void PublishLightVariables() {}
void SyncLightVariables() {}

// Built with the command mailbox and SDK export.
void ProcessCommandsAndExport() {}

// Built with TCAS traffic.
uintptr_t OpenTcasLogic() { return 0; }
void RegisterTcasRecords(uintptr_t) {}
void ReleaseTcasLogic(uintptr_t) {}
bool CollectTraffic() {
  if (int32_t* count = Module().block.systems() ? Module().block.systems()->trafficCount : nullptr) *count = 0;
  return true;
}
int32_t UpdateTcas() { return 0; }
void ResetTcasAdvisory() {}
void SetTcasOperatingMode(int32_t) {}

}  // namespace acsys
