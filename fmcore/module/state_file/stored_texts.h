// Terminates every text field of records read from a file in its last byte, so
// that a field filled to its end cannot run into the bytes after it.
#pragma once

#include "common/fmc/fmc_state_file_codec.h"

void TerminateStoredTexts(FmcStateFileContent& content);
