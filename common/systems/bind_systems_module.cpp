#include "common/systems/bind_systems_module.h"

#include <cstring>
#include <string>

#include "common/systems/systems_block.h"
#include "host/win/windows.h"

const char* const SYSTEMS_BIND_FAILURE_TEXT =
    "Panel Initialization Failure.\nReinstall Marovan Didededivod B767-300.";
const char* const SYSTEMS_VERSION_FAILURE_TEXT =
    "Bad module version.\nReinstall Marovan Didededivod B767-300";
const char* const SYSTEMS_BIND_CAPTION = "Marovan Didededivod";

namespace {

int32_t FailBinding(SystemsBlock* block, HWND owner, const char* prefix, const char* text) {
  if (block != nullptr) std::memset(block, 0, sizeof(SystemsBlock));
  const std::string message = std::string(prefix != nullptr ? prefix : "") + text;
  MessageBoxA(owner, message.c_str(), SYSTEMS_BIND_CAPTION, MB_SYSTEMMODAL | MB_ICONERROR);
  PostQuitMessage(0);
  return 0;
}

}  // namespace

int32_t BindSystemsModule(SystemsBlock* block, int32_t minVersion, const char* textPrefix) {
  HWND window = FindWindowA(SYSTEMS_WINDOW_CLASS, nullptr);
  if (block == nullptr) return FailBinding(block, window, textPrefix, SYSTEMS_BIND_FAILURE_TEXT);
  std::memset(block, 0, sizeof(SystemsBlock));
  if (window == nullptr || GetModuleHandleA(SYSTEMS_MODULE_NAME) == nullptr) {
    return FailBinding(block, window, textPrefix, SYSTEMS_BIND_FAILURE_TEXT);
  }
  const LRESULT version = SendMessageA(window, SYSTEMS_MSG_GET_VERSION, 0, 0);
  const auto* source =
      reinterpret_cast<const SystemsBlock*>(SendMessageA(window, SYSTEMS_MSG_GET_BLOCK, 0, 0));
  if (version < minVersion) {
    return FailBinding(block, window, textPrefix, SYSTEMS_VERSION_FAILURE_TEXT);
  }
  // A module that answers with no block cannot be used; the user sees it as a
  // failed installation rather than a crash.
  if (source == nullptr) return FailBinding(block, window, textPrefix, SYSTEMS_BIND_FAILURE_TEXT);
  std::memcpy(block, source, sizeof(SystemsBlock));
  return 1;
}
