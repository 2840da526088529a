/*
 * Fills the identity texts from a profile file, key by key, each with its own default. The engine
 * text goes to the state record beside a fixed model name, the others to IdentTexts.
 */
#include "fmcore/nav/route_files/ident_file.h"

#include <cstring>

#include "fmcore/nav/route_files/route_file_paths.h"
#include "fmcore/state/ident_texts.h"
#include "host/win/windows.h"

void ReadIdentFile(char (&navData)[25], char (&opProgram)[25], char (&coData)[10], char (&engines)[13]) {
  GetPrivateProfileStringA("Ident", "NavData", " EE_KR_TM_J417", navData, sizeof navData, IDENT_FILE_PATH);
  GetPrivateProfileStringA("Ident", "OpProgram", " BF-PFD-H06", opProgram, sizeof opProgram, IDENT_FILE_PATH);
  GetPrivateProfileStringA("Ident", "CoData", "QVN767", coData, sizeof coData, IDENT_FILE_PATH);
  GetPrivateProfileStringA("Ident", "EngData", "GE CF6-80C2B7", engines, sizeof engines, IDENT_FILE_PATH);
}

void LoadIdentTexts(FmcStateRecord& s, IdentTexts& t) {
  std::memset(s.modelName, 0, sizeof s.modelName);
  // Nine characters without a terminator; the zeroes set above end the text.
  std::memcpy(s.modelName, "767-300ER", 9);
  ReadIdentFile(t.navData, t.opProgram, t.coData, s.engineName);
}
