// The 100 ms page tick: keeps the aircraft position for the guidance and, while
// the update flag is set, rebuilds the current CDU page.
#pragma once

#include "host/win/windows.h"

struct AircraftPosition {
  double lat = 0.0, lon = 0.0;  // degrees, from the simulator
};

// The position as the page tick last read it.
AircraftPosition& CurrentAircraftPosition();

// The page tick's thread timer procedure.
void CduRedrawTimerTick(HWND hwnd, UINT msg, UINT_PTR id, DWORD time);
