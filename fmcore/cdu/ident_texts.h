// The IDENT file fmc_ident.txt (INI form, section Ident): the NAV DATA, OP
// PROGRAM and CO DATA texts of the IDENT page and the ENGINES text of the state
// record. Each value is cut to its width; a missing file gives the defaults.
#pragma once

inline constexpr const char* IDENT_FILE_PATH = ".\\Marovan Didededivod\\navdata\\fmc_ident.txt";

struct IdentTexts {
  char navData[25] = {};    // 24 characters
  char opProgram[25] = {};  // 24 characters
  char coData[10] = {};     // 9 characters
};

// The module's texts; empty until the file has been read.
IdentTexts& Ident();
void ResetIdentTexts();

// engineName: char[13], 12 characters kept.
void ReadIdentFile(char* navData, char* opProgram, char* coData, char* engineName);
// The identity a state load gives the FMC: the model "767-300ER", and the file's
// texts in the module's texts and the state record's engine name.
void LoadIdentTexts();
