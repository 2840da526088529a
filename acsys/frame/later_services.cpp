#include "acsys/frame/later_services.h"

namespace acsys {

// Built with the light switch variables.
void RegisterLightVariables() {}
void PublishLightVariables() {}
void SyncLightVariables() {}

// Built with the command mailbox and SDK export.
void ProcessCommandsAndExport() {}

}  // namespace acsys
