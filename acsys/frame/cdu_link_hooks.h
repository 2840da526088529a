// The hardware CDU build's serial link as the module frame and the 100 ms tick
// call it. The plain build leaves every entry null and so opens no port.
#pragma once

namespace acsys {

struct CduLinkHooks {
  void (*open)() = nullptr;
  // Power-off sentence, reader stopped, port closed.
  void (*close)() = nullptr;
  bool (*isOpen)() = nullptr;
  // Screen and lamp output of the 100 ms tick.
  void (*output)() = nullptr;
};

}  // namespace acsys
