// The Keyboard gauge: the CDU key pad image with its 71 mouse rectangles and
// the lamps laid over it (MSG, FAIL, EXEC and the key backlight). While
// PC-keyboard entry is off it also polls the key assignments of the systems
// module.
#pragma once

#include <cstdint>

#include "fmcore/state/fmc_module_state.h"
#include "host/gauge/gauges.h"

// Key pad image size and the element order: the image, then six overlays.
inline constexpr int KEYPAD_WIDTH = 330;
inline constexpr int KEYPAD_HEIGHT = 480;
enum KeypadOverlay : int {
  OVERLAY_DSPY = 1,  // stays dark
  OVERLAY_MSG = 2,
  OVERLAY_FAIL = 3,
  OVERLAY_OFST = 4,  // stays dark
  OVERLAY_BACKLIGHT = 5,
  OVERLAY_EXEC = 6,
};

// Listed in Linkage.
extern GAUGEHDR g_keyboardGaugeHeader;

void KeyboardGaugeCallback(GAUGEHDR* gauge, SINT32 service, uintptr_t extra);

// The key pad callback that a key assignment (KeyBindingTable byte offset) runs,
// null for an offset that is no CDU key.
PMOUSE_FUNCTION KeypadCallbackForBinding(int32_t offset);

// Runs the action of every CDU key assignment the systems module reports pressed.
void PollCduKeyAssignments(FmcModule& m);
