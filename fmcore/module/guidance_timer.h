// The guidance cycle's 500 ms timer procedure: the module start starts it and
// the module end kills it.
#pragma once

#include "host/win/windows.h"

void GuidanceTimerTick(HWND hwnd, UINT msg, UINT_PTR id, DWORD time);
