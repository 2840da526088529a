#include "fmcore/guidance/guidance_tick.h"

// The guidance cycle (flying the active route, predictions, hold paths and the
// systems record's guidance outputs) is not built yet; until it is, the timer
// runs on its 500 ms period and each cycle does nothing.
void GuidanceTimerTick(HWND, UINT, UINT_PTR, DWORD) {}
