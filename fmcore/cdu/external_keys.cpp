/*
 * Turns the key codes found in the services mailbox into CDU key presses. Each poll looks at one
 * code, tries it as a line-select key, a function key and a character in that order, and passes a
 * match to the key queue.
 */
#include "fmcore/cdu/external_keys.h"

#include "fmcore/cdu/function_key_codes.h"
#include "fmcore/cdu/key_queue.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

int32_t FunctionKeyOfCode(int32_t code) {
  switch (code) {
    case EXT_INIT_REF: return FK_INIT_REF;
    case EXT_RTE: return FK_RTE;
    case EXT_DEP_ARR: return FK_DEP_ARR;
    case EXT_INOP_1: case EXT_INOP_2: return FK_INOP;
    case EXT_VNAV: return FK_VNAV;
    case EXT_FIX: return FK_FIX;
    case EXT_LEGS: return FK_LEGS;
    case EXT_HOLD: return FK_HOLD;
    case EXT_PROG: return FK_PROG;
    case EXT_MENU: return FK_MENU;
    case EXT_NAV_RAD: return FK_NAV_RAD;
    case EXT_PREV_PAGE: return FK_PREV_PAGE;
    case EXT_NEXT_PAGE: return FK_NEXT_PAGE;
    case EXT_EXEC: return FK_EXEC;
    case EXT_SP: return FK_SP;
    case EXT_DEL: return FK_DEL;
    case EXT_CLR: return FK_CLR;
    default: return FK_NONE;
  }
}

// Digits 1 to 9 and the letters are runs of codes: 130 gives '3' and 142 gives 'c'. Letters come
// out in lower case because the key queue ignores capitals. Zero means the code is no character.
char CharacterOfCode(int32_t code) {
  if (code >= EXT_DIGIT_1 && code <= EXT_DIGIT_1 + 8) return static_cast<char>('1' + (code - EXT_DIGIT_1));
  if (code >= EXT_LETTER_A && code <= EXT_LETTER_A + 25) return static_cast<char>('a' + (code - EXT_LETTER_A));
  switch (code) {
    case EXT_POINT: return '.';
    case EXT_DIGIT_0: return '0';
    case EXT_MINUS: return '-';
    case EXT_SLASH: return '/';
    default: return 0;
  }
}

// True means the code was recognised, even when a full queue drops the key. Code 109 is 109 - 107
// + 1, the right key of row 3.
bool TakeCode(FmcModule& m, int32_t code) {
  if (code >= EXT_LSK_1L && code <= EXT_LSK_1L + 5) {
    EnterLineSelectKey(m, code - EXT_LSK_1L + 1, false);
  } else if (code >= EXT_LSK_1R && code <= EXT_LSK_1R + 5) {
    EnterLineSelectKey(m, code - EXT_LSK_1R + 1, true);
  } else if (const int32_t function = FunctionKeyOfCode(code); function != FK_NONE) {
    EnterFunctionKey(m, function);
  } else if (const char c = CharacterOfCode(code); c != 0) {
    EnterCharacterKey(m, c);
  } else {
    return false;
  }
  return true;
}

}  // namespace

void PollExternalKeyEvent(FmcModule& m) {
  if (!m.services) return;
  // Without the reset the next poll would enter the same key again.
  if (TakeCode(m, m.services->commandCode)) m.services->commandCode = 0;
}
