// The 100 ms page tick: keeps the aircraft position for the guidance
// (FmcModule::aircraftPosition) and, while the update flag is set, rebuilds the
// current CDU page.
#pragma once

#include "host/win/windows.h"

// The page tick's thread timer procedure.
void CduRedrawTimerTick(HWND hwnd, UINT msg, UINT_PTR id, DWORD time);
