// What a key of the key pad enters for the dispatcher (CduKeyState, or the key
// queue while its slot is taken); nothing happens while the published
// CduInputTable is not bound. The key pad's mouse rectangles and the polled key
// assignments both land here.
#pragma once

#include <cstdint>
#include "fmcore/state/fmc_module_state.h"

// row 1-6.
void PressLineSelectKey(FmcModule& m, int row, bool right);
// Character keys, DEL, SP, CLR and the LEGS, DEP ARR, VNAV, FIX, HOLD and PROG
// keys also make the next +/- give "-".
void PressFunctionKey(FmcModule& m, int32_t code, bool resetsPlusMinus);
// "0"-"9", ".", "/" or a lower-case letter.
void PressCharacterKey(FmcModule& m, char c);
// First press "-", the next "+", alternating.
void PressPlusMinusKey(FmcModule& m);
// The BRT keys: +1 up to 32, -1 down to 16.
void PressBrightnessKey(FmcModule& m, int step);
// CLR: waits while the button is held; held beyond 500 ms it clears the whole
// scratchpad, released sooner it deletes one character.
void PressClrKey(FmcModule& m);
// The CDU screen click: PC-keyboard entry on (noting the active window) or off.
void OnCduScreenClick(FmcModule& m);
