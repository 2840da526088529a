// The 500 ms guidance timer procedure that the module life cycle starts and stops.
#pragma once

#include "host/win/windows.h"

void GuidanceTimerTick(HWND hwnd, UINT msg, UINT_PTR id, DWORD time);
