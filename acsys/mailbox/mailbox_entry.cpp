// The 100 ms tick's mailbox work on the module's state: commands, the SDK
// snapshot, then the key assignments.
#include "acsys/frame/later_services.h"
#include "acsys/frame/module_state.h"
#include "acsys/mailbox/command_mailbox.h"
#include "acsys/mailbox/sdk_export.h"
#include "acsys/mailbox/switch_key_bindings.h"
#include "acsys/thrust/thrust_entry.h"

namespace acsys {

void ProcessCommandsAndExport() {
  const ModuleState& m = Module();
  const ThrustContext thrust = ModuleThrustContext();
  RunCommandMailbox(m.block, thrust);
  const PublishedStorage& p = Published();
  FillSdkExport(m.block, p.performanceModel, p.airData);
  PollSwitchKeyBindings(m.block, thrust);
}

}  // namespace acsys
