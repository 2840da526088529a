// CDU keys that another module (a hardware CDU) leaves in the systems module's
// command mailbox as codes 101-169.
#pragma once

#include <cstdint>
#include "fmcore/state/fmc_module_state.h"

enum ExternalKeyEvent : int32_t {
  EXT_LSK_1L = 101,  // ... 106: 6L
  EXT_LSK_1R = 107,  // ... 112: 6R
  EXT_INIT_REF = 113,
  EXT_RTE = 114,
  EXT_DEP_ARR = 115,
  EXT_INOP_1 = 116,
  EXT_VNAV = 117,
  EXT_FIX = 118,
  EXT_LEGS = 119,
  EXT_HOLD = 120,
  EXT_INOP_2 = 121,
  EXT_PROG = 122,
  EXT_MENU = 123,
  EXT_NAV_RAD = 124,
  EXT_PREV_PAGE = 125,
  EXT_NEXT_PAGE = 126,
  EXT_EXEC = 127,
  EXT_DIGIT_1 = 128,  // ... 136: 9
  EXT_POINT = 137,
  EXT_DIGIT_0 = 138,
  EXT_MINUS = 139,
  EXT_LETTER_A = 140,  // ... 165: Z
  EXT_SP = 166,
  EXT_DEL = 167,
  EXT_SLASH = 168,
  EXT_CLR = 169,
};

// Takes a code of 101-169 from the mailbox as a key (into CduKeyState, or the
// key queue) and empties the mailbox; any other code is left for its owner.
void PollExternalKeyEvent(FmcModule& m);
