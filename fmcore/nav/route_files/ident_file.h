// The IDENT page texts from fmc_ident.txt (section [Ident]); defaults for what
// is missing, values cut to their widths.
#pragma once

#include "common/fmc/fmc_state_record.h"
#include "fmcore/state/ident_texts.h"

void ReadIdentFile(char (&navData)[25], char (&opProgram)[25], char (&coData)[10], char (&engines)[13]);

// The identity a state load gives the FMC: the model "767-300ER", the file's
// texts, and its engines in the state record.
void LoadIdentTexts(FmcStateRecord& s, IdentTexts& t);
