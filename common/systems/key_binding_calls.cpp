/*
 * Forwards key queries through function pointers in the systems module's services record.
 * Services() binds the block it is given while its services slot is null, and one failure flag
 * stops further attempts for both blocks. The text prefix is read at binding time, so it must be
 * set before the first query.
 */
#include "common/systems/key_binding_calls.h"

#include <cstring>

#include "common/systems/bind_systems_module.h"
#include "common/systems/systems_block.h"

namespace {

struct PrivateBindings {
  SystemsBlock pollBlock;
  SystemsBlock matchBlock;
  // A failed private binding has shown its box and asked the simulator to quit;
  // it is not tried again, so the box comes once per module.
  bool failed;
  char textPrefix[16];
};

PrivateBindings g_bindings{};

SystemsServiceRecord* Services(SystemsBlock& block) {
  if (block.services() == nullptr && !g_bindings.failed) {
    if (BindSystemsModule(&block, SYSTEMS_MIN_VERSION, g_bindings.textPrefix) == 0) {
      g_bindings.failed = true;
    }
  }
  return block.services();
}

}  // namespace

int32_t PollKeyBinding(void* entry, int32_t one) {
  SystemsServiceRecord* services = Services(g_bindings.pollBlock);
  if (services == nullptr || services->pollKeyBinding == nullptr) return 0;
  return services->pollKeyBinding(entry, one);
}

int32_t MatchKeyBinding(void* entry, int32_t one, int32_t modifiers, int32_t vk) {
  SystemsServiceRecord* services = Services(g_bindings.matchBlock);
  if (services == nullptr || services->matchKeyBinding == nullptr) return 0;
  return services->matchKeyBinding(entry, one, modifiers, vk);
}

void SetSystemsTextPrefix(const char* prefix) {
  // Clearing all 16 bytes first keeps the last one NUL, as strncpy writes at most 15.
  std::memset(g_bindings.textPrefix, 0, sizeof(g_bindings.textPrefix));
  if (prefix != nullptr) {
    std::strncpy(g_bindings.textPrefix, prefix, sizeof(g_bindings.textPrefix) - 1);
  }
}

// The text prefix survives, so a later rebind still uses it.
void ResetKeyBindingCalls() {
  std::memset(&g_bindings.pollBlock, 0, sizeof(SystemsBlock));
  std::memset(&g_bindings.matchBlock, 0, sizeof(SystemsBlock));
  g_bindings.failed = false;
}
