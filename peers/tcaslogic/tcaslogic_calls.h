// The call log of the TCAS logic stand-in, which tests read through the
// exported TcasLogicCalls and clear with TcasLogicClearCalls.
#pragma once

#include <cstdint>

struct TcasLogicCall {
  int32_t ordinal;
  uintptr_t args[3];
};

extern "C" {
// The calls since the library was loaded or the log cleared, oldest first.
typedef const TcasLogicCall* (*TcasLogicCallsFn)(int32_t* count);
typedef void (*TcasLogicClearCallsFn)();
}
