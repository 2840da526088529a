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

// Keys that came while their slot above was still taken (or while others were
// already waiting), oldest first. The dispatcher moves them into the slots as
// these free up, so that no key typed faster than the 100 ms tick is lost.
inline constexpr int32_t CDU_KEY_QUEUE_CAPACITY = 32;  // more are dropped, and logged

enum class CduKeyKind : uint8_t { kLineSelect, kFunction, kCharacter };

struct WaitingCduKey {
  CduKeyKind kind = CduKeyKind::kCharacter;
  int32_t value = 0;  // index into lineSelect, FunctionKeyCode or character code
};

struct CduKeyQueue {
  WaitingCduKey keys[CDU_KEY_QUEUE_CAPACITY]{};
  int32_t first = 0;  // index of the oldest key
  int32_t count = 0;
};
