// The IDENT page texts from fmc_ident.txt (section [Ident]); defaults for what
// is missing, values cut to their widths.
#pragma once

void ReadIdentFile(char (&navData)[25], char (&opProgram)[25], char (&coData)[10], char (&engines)[13]);
