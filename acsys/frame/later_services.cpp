#include "acsys/frame/later_services.h"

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

// Built with GPWS and aural alerts.
void RegisterAurals(SoundControlService) {}
void StopAllAurals() {}
void InitialiseAuralState() {}

}  // namespace acsys
