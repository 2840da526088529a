#include "fmcore/cdu/external_keys.h"

#include "fmcore/cdu/function_key_codes.h"
#include "fmcore/core/fmc_module_state.h"

namespace {

bool TakeCode(CduKeyState& keys, int32_t code) {
  if (code >= EXT_LSK_1L && code <= EXT_LSK_1L + 5) {
    keys.lineSelect[LineSelectIndex(code - EXT_LSK_1L + 1, false)] = 1;
  } else if (code >= EXT_LSK_1R && code <= EXT_LSK_1R + 5) {
    keys.lineSelect[LineSelectIndex(code - EXT_LSK_1R + 1, true)] = 1;
  } else if (code >= EXT_DIGIT_1 && code <= EXT_DIGIT_1 + 8) {
    keys.charKey = static_cast<char>('1' + (code - EXT_DIGIT_1));
  } else if (code >= EXT_LETTER_A && code <= EXT_LETTER_A + 25) {
    keys.charKey = static_cast<char>('a' + (code - EXT_LETTER_A));
  } else {
    switch (code) {
      case EXT_INIT_REF: keys.functionKey = FK_INIT_REF; break;
      case EXT_RTE: keys.functionKey = FK_RTE; break;
      case EXT_DEP_ARR: keys.functionKey = FK_DEP_ARR; break;
      case EXT_INOP_1: case EXT_INOP_2: keys.functionKey = FK_INOP; break;
      case EXT_VNAV: keys.functionKey = FK_VNAV; break;
      case EXT_FIX: keys.functionKey = FK_FIX; break;
      case EXT_LEGS: keys.functionKey = FK_LEGS; break;
      case EXT_HOLD: keys.functionKey = FK_HOLD; break;
      case EXT_PROG: keys.functionKey = FK_PROG; break;
      case EXT_MENU: keys.functionKey = FK_MENU; break;
      case EXT_NAV_RAD: keys.functionKey = FK_NAV_RAD; break;
      case EXT_PREV_PAGE: keys.functionKey = FK_PREV_PAGE; break;
      case EXT_NEXT_PAGE: keys.functionKey = FK_NEXT_PAGE; break;
      case EXT_EXEC: keys.functionKey = FK_EXEC; break;
      case EXT_POINT: keys.charKey = '.'; break;
      case EXT_DIGIT_0: keys.charKey = '0'; break;
      case EXT_MINUS: keys.charKey = '-'; break;
      case EXT_SP: keys.functionKey = FK_SP; break;
      case EXT_DEL: keys.functionKey = FK_DEL; break;
      case EXT_SLASH: keys.charKey = '/'; break;
      case EXT_CLR: keys.functionKey = FK_CLR; break;
      default: return false;
    }
  }
  return true;
}

}  // namespace

void PollExternalKeyEvent() {
  FmcModule& m = Fmc();
  if (!m.services) return;
  if (TakeCode(m.keys, m.services->commandCode)) m.services->commandCode = 0;
}
