// The IDENT page texts from fmc_ident.txt (section [Ident]); defaults for what
// is missing, values cut to their widths.
#pragma once

#include "fmcore/state/fmc_module_state.h"

void ReadIdentFile(char (&navData)[25], char (&opProgram)[25], char (&coData)[10], char (&engines)[13]);

// The identity a state load gives the FMC: the model "767-300ER", the file's
// texts (FmcModule::identTexts), and its engines in the state record.
void LoadIdentTexts(FmcModule& m);
