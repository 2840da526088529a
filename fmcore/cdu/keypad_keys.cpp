/*
 * Turns presses on the drawn key pad and clicks on the screen into queued keys, a brightness value
 * or the keyboard mode. Nothing happens without the module's input table, and an entry of it that
 * is null turns off its own key group. The presses share plusMinusState, which decides the sign
 * the next plus/minus press enters.
 */
#include "fmcore/cdu/keypad_keys.h"

#include <chrono>

#include "fmcore/cdu/function_key_codes.h"
#include "fmcore/cdu/key_queue.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

// The table's pointer only serves as a gate; the key itself goes through the queue.
void WriteFunctionKey(FmcModule& m, int32_t code) {
  if (CduInputTable* in = m.cduInput; in && in->functionKey) EnterFunctionKey(m, code);
}

// Whether the primary mouse button is still down.
bool PrimaryButtonDown() {
  // GetAsyncKeyState reports the physical buttons, so swapped buttons must be mapped here.
  const int button = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
  return (GetAsyncKeyState(button) & 0x8000) != 0;
}

}  // namespace

void PressLineSelectKey(FmcModule& m, int row, bool right) {
  CduInputTable* in = m.cduInput;
  if (!in || row < 1 || row > 6) return;
  if (in->lineSelect[LineSelectIndex(row, right)]) EnterLineSelectKey(m, row, right);
}

void PressFunctionKey(FmcModule& m, int32_t code, bool resetsPlusMinus) {
  if (!m.cduInput) return;
  WriteFunctionKey(m, code);
  if (resetsPlusMinus) m.plusMinusState = 1;
}

void PressCharacterKey(FmcModule& m, char c) {
  CduInputTable* in = m.cduInput;
  if (!in) return;
  if (in->charKey) EnterCharacterKey(m, c);
  m.plusMinusState = 1;
}

// From state 1 the presses give '-', '+', '-' in turn. The dispatcher lets '+' replace the last
// character, so a second press changes the sign just typed instead of adding another.
void PressPlusMinusKey(FmcModule& m) {
  CduInputTable* in = m.cduInput;
  if (!in) return;
  const char c = m.plusMinusState == 1 ? '-' : '+';
  m.plusMinusState = m.plusMinusState == 1 ? 0 : 1;
  if (in->charKey) EnterCharacterKey(m, c);
}

void PressBrightnessKey(FmcModule& m, int step) {
  CduInputTable* in = m.cduInput;
  if (!in || !in->brightnessKnob) return;
  int32_t& knob = *in->brightnessKnob;
  int32_t value = knob + step;
  if (value > CDU_BRIGHTNESS_MAX) value = CDU_BRIGHTNESS_MAX;
  if (value < CDU_BRIGHTNESS_MIN) value = CDU_BRIGHTNESS_MIN;
  knob = value;
}

// Holds the caller until the button is released, which clears one character, or has been down for
// over 500 ms, which clears the whole scratchpad.
void PressClrKey(FmcModule& m) {
  if (!m.cduInput) return;
  m.plusMinusState = 1;
  // The simulator's tick count may stand still inside a callback (virtual time),
  // so the wall clock bounds the wait as well.
  const DWORD start = GetTickCount();
  const auto wallStart = std::chrono::steady_clock::now();
  while (PrimaryButtonDown()) {
    const bool tickHeld = GetTickCount() - start > 500;
    const bool wallHeld = std::chrono::steady_clock::now() - wallStart > std::chrono::milliseconds(500);
    if (tickHeld || wallHeld) {
      WriteFunctionKey(m, FK_CLR_ALL);
      return;
    }
    Sleep(1);
  }
  WriteFunctionKey(m, FK_CLR);
}

void OnCduScreenClick(FmcModule& m) {
  CduInputTable* in = m.cduInput;
  if (!in || !in->keyboardMode) return;
  if (*in->keyboardMode == 1) {
    *in->keyboardMode = 0;
    return;
  }
  // The active window is noted only when keyboard mode goes on, not when it goes off.
  if (m.cduScreen) m.cduScreen->activeWindow = GetActiveWindow();
  *in->keyboardMode = 1;
}
