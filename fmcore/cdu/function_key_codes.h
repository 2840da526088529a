// Function key codes as the key sources leave them in CduKeyState.functionKey.
#pragma once

#include <cstdint>

enum FunctionKeyCode : int32_t {
  FK_NONE = 0,
  FK_INIT_REF = 12,
  FK_RTE = 13,
  FK_DEP_ARR = 14,
  FK_CLR = 15,
  FK_EXEC = 16,
  FK_MENU = 17,
  FK_PREV_PAGE = 18,
  FK_NEXT_PAGE = 19,
  FK_NAV_RAD = 20,
  FK_DEL = 21,
  FK_PROG = 22,
  FK_LEGS = 23,
  FK_VNAV = 24,
  FK_HOLD = 25,
  FK_SP = 26,
  FK_PLUS = 27,
  FK_MINUS = 28,
  FK_RTE_PAGE2 = 29,
  FK_CLR_ALL = 30,
  FK_INOP = 31,
  FK_FIX = 32,
};

inline bool IsFunctionKeyCode(int32_t code) { return code >= FK_INIT_REF && code <= FK_FIX; }

// The character codes the dispatcher takes from CduKeyState.charKey.
inline bool IsCharacterKeyCode(char c) {
  return c == '+' || c == '-' || c == '.' || c == '/' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
}

// Index of a line-select key in CduKeyState.lineSelect (stored 1R, 1L, 2R, 2L ...);
// row 1-6.
inline int LineSelectIndex(int row, bool right) { return 2 * (row - 1) + (right ? 0 : 1); }
