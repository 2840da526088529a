#include "acsys/pcdu/sdk_command.h"

#include <atomic>

#include "common/systems/systems_block.h"

int32_t SendSdkCommand(int32_t code, LPARAM lParam) {
  static std::atomic<UINT> message{0};
  HWND window = FindWindowA(SYSTEMS_WINDOW_CLASS, nullptr);
  if (message.load() == 0) message = RegisterWindowMessageA(SYSTEMS_KEY_MESSAGE_NAME);
  if (window == nullptr || message.load() == 0) return 0;
  SendMessageA(window, message.load(), static_cast<WPARAM>(code), lParam);
  return 1;
}
