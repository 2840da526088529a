// The CDU's pending keys as the key sources leave them for the dispatcher. Their
// addresses are published in CduInputTable in the order of the fields below.
#pragma once

#include <cstdint>

#include "common/systems/cdu_input_table.h"

inline constexpr int32_t CDU_BRIGHTNESS_MIN = 16;
inline constexpr int32_t CDU_BRIGHTNESS_MAX = 32;

struct CduKeyState {
  int32_t keyboardMode = 0;                        // 1 while PC-keyboard entry is on
  int32_t lineSelect[CDU_LINE_SELECT_COUNT] = {};  // 1R, 1L, 2R, 2L, ..., 6R, 6L; 1 = pressed
  int32_t functionKey = 0;                         // FunctionKeyCode 12-32, 0 = none
  int32_t execLit = 0;                             // EXEC lamp
  int32_t brightnessKnob = CDU_BRIGHTNESS_MAX;     // 16-32
  char charKey = 0;  // "0"-"9", ".", "/", "-", "+" or "a"-"z"; 0 = none
};
