#include "fmcore/state/ident_texts.h"

#include <cstring>

#include "fmcore/nav/route_files/ident_file.h"
#include "fmcore/state/fmc_module_state.h"

IdentTexts& Ident() {
  static IdentTexts texts;
  return texts;
}

void ResetIdentTexts() { Ident() = IdentTexts{}; }

void LoadIdentTexts() {
  FmcStateRecord& s = Fmc().fmcState;
  std::memset(s.modelName, 0, sizeof s.modelName);
  std::memcpy(s.modelName, "767-300ER", 9);
  IdentTexts& t = Ident();
  ReadIdentFile(t.navData, t.opProgram, t.coData, s.engineName);
}
