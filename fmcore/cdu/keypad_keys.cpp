#include "fmcore/cdu/keypad_keys.h"

#include <chrono>

#include "fmcore/cdu/function_key_codes.h"
#include "fmcore/cdu/key_queue.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

CduInputTable* Input() { return Fmc().cduInput; }

void WriteFunctionKey(int32_t code) {
  if (CduInputTable* in = Input(); in && in->functionKey) EnterFunctionKey(code);
}

// Whether the primary mouse button is still down.
bool PrimaryButtonDown() {
  const int button = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
  return (GetAsyncKeyState(button) & 0x8000) != 0;
}

}  // namespace

void PressLineSelectKey(int row, bool right) {
  CduInputTable* in = Input();
  if (!in || row < 1 || row > 6) return;
  if (in->lineSelect[LineSelectIndex(row, right)]) EnterLineSelectKey(row, right);
}

void PressFunctionKey(int32_t code, bool resetsPlusMinus) {
  if (!Input()) return;
  WriteFunctionKey(code);
  if (resetsPlusMinus) Fmc().plusMinusState = 1;
}

void PressCharacterKey(char c) {
  CduInputTable* in = Input();
  if (!in) return;
  if (in->charKey) EnterCharacterKey(c);
  Fmc().plusMinusState = 1;
}

void PressPlusMinusKey() {
  CduInputTable* in = Input();
  if (!in) return;
  FmcModule& m = Fmc();
  const char c = m.plusMinusState == 1 ? '-' : '+';
  m.plusMinusState = m.plusMinusState == 1 ? 0 : 1;
  if (in->charKey) EnterCharacterKey(c);
}

void PressBrightnessKey(int step) {
  CduInputTable* in = Input();
  if (!in || !in->brightnessKnob) return;
  int32_t& knob = *in->brightnessKnob;
  int32_t value = knob + step;
  if (value > CDU_BRIGHTNESS_MAX) value = CDU_BRIGHTNESS_MAX;
  if (value < CDU_BRIGHTNESS_MIN) value = CDU_BRIGHTNESS_MIN;
  knob = value;
}

void PressClrKey() {
  if (!Input()) return;
  Fmc().plusMinusState = 1;
  // The simulator's tick count may stand still inside a callback (virtual time),
  // so the wall clock bounds the wait as well.
  const DWORD start = GetTickCount();
  const auto wallStart = std::chrono::steady_clock::now();
  while (PrimaryButtonDown()) {
    const bool tickHeld = GetTickCount() - start > 500;
    const bool wallHeld = std::chrono::steady_clock::now() - wallStart > std::chrono::milliseconds(500);
    if (tickHeld || wallHeld) {
      WriteFunctionKey(FK_CLR_ALL);
      return;
    }
    Sleep(1);
  }
  WriteFunctionKey(FK_CLR);
}

void OnCduScreenClick() {
  FmcModule& m = Fmc();
  CduInputTable* in = m.cduInput;
  if (!in || !in->keyboardMode) return;
  if (*in->keyboardMode == 1) {
    *in->keyboardMode = 0;
    return;
  }
  if (m.cduScreen) m.cduScreen->activeWindow = GetActiveWindow();
  *in->keyboardMode = 1;
}
