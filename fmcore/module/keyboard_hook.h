// The PC keyboard while keyboard entry is on: keys act on release and on
// auto-repeat; the systems module's key assignments are matched first, then the
// CDU's own keys. Ctrl+V pastes the clipboard into the scratchpad.
#pragma once

#include "host/win/windows.h"

// The WH_KEYBOARD hook procedure, on the simulator's main thread.
LRESULT CduKeyboardHookProc(int code, WPARAM virtualKey, LPARAM keyData);
