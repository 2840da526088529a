// The 500 ms guidance cycle: flies the route flown (lateral guidance with leg
// sequencing, vertical guidance, hold paths) and publishes the guidance outputs
// in the systems record. The module life cycle starts and stops its timer.
#pragma once

#include "host/win/windows.h"

void GuidanceTimerTick(HWND hwnd, UINT msg, UINT_PTR id, DWORD time);
