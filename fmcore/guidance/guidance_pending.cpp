// Empty bodies of guidance's functions that are declared but not built yet; the
// guidance timer runs on its 500 ms period and each cycle does nothing until
// its own file replaces it here.
#include "fmcore/guidance/conditional_legs.h"
#include "fmcore/guidance/guidance_tick.h"

void GuidanceTimerTick(HWND, UINT, UINT_PTR, DWORD) {}
void UpdateConditionalLegs(RouteRecord&, float) {}
