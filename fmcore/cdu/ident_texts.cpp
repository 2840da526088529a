/*
 * Holds the identity texts in one static object shared by its callers, and fills them and the
 * state record from the ini file or built-in defaults.
 */
#include "fmcore/cdu/ident_file.h"

#include <cstring>

#include "fmcore/core/fmc_module_state.h"
#include "host/win/windows.h"

IdentTexts& Ident() {
  static IdentTexts texts;
  return texts;
}

void ResetIdentTexts() { Ident() = IdentTexts{}; }

// The buffers must hold at least 25, 25, 10 and 13 bytes, terminating zero included.
void ReadIdentFile(char* navData, char* opProgram, char* coData, char* engineName) {
  GetPrivateProfileStringA("Ident", "NavData", " EE_KR_TM_J417", navData, 25, IDENT_FILE_PATH);
  GetPrivateProfileStringA("Ident", "OpProgram", " BF-PFD-H06", opProgram, 25, IDENT_FILE_PATH);
  GetPrivateProfileStringA("Ident", "CoData", "QVN767", coData, 10, IDENT_FILE_PATH);
  GetPrivateProfileStringA("Ident", "EngData", "GE CF6-80C2B7", engineName, 13, IDENT_FILE_PATH);
}

void LoadIdentTexts() {
  FmcStateRecord& s = Fmc().fmcState;
  std::memset(s.modelName, 0, sizeof s.modelName);
  // Copies no terminator; the end of the text rests on the zeros set just before.
  std::memcpy(s.modelName, "767-300ER", 9);
  IdentTexts& t = Ident();
  ReadIdentFile(t.navData, t.opProgram, t.coData, s.engineName);
}
