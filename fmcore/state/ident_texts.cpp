#include "fmcore/state/ident_texts.h"

IdentTexts& Ident() {
  static IdentTexts texts;
  return texts;
}

void ResetIdentTexts() { Ident() = IdentTexts{}; }
