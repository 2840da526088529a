// The FMC's 100 ms main tick: reads the simulator, serves the systems module's
// save and load requests, runs the FMC's per-tick work and the CDU keys while
// the CDU has power, resets the FMC after a long power loss and clears it after
// the engines stopped on the ground.
#pragma once

#include <cstdint>

#include "fmcore/state/tick_states.h"
#include "host/win/windows.h"

// The main tick's thread timer procedure.
void FmcTimerTick(HWND hwnd, UINT msg, UINT_PTR id, DWORD time);

inline constexpr DWORD POWER_LOSS_RESET_MS = 30000;
inline constexpr DWORD ENGINE_STOP_CLEAR_MS = 60000;
inline constexpr UINT KEYBOARD_ENTRY_PANEL_WINDOW = 51;
