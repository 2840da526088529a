// A CDU key code handed to the systems module: the registered message
// "WkqRRog:Uwm9" sent to the simulator's main window, which leaves the code in
// the command mailbox. Called by the 100 ms tick on the main thread.
#pragma once

#include <cstdint>

#include "host/win/windows.h"

// 1 when sent; 0 without the window or the message number.
int32_t SendSdkCommand(int32_t code, LPARAM lParam);
