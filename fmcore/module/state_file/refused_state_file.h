// A state file that a load refused is kept: before the next save to its path it
// is moved aside to the same name with ".refused" added, over an older kept copy,
// and one debug-output line names the copy.
#pragma once

#include <string>

inline constexpr const char* REFUSED_STATE_FILE_SUFFIX = ".refused";

// What a load found at `path`: a refused file is remembered in `refusedPath`;
// a file read whole, or none, at the remembered path forgets it.
void NoteStateFileLoad(std::string& refusedPath, const std::string& path, bool refused);

// Before a save to `path`: moves the refused file there aside. False when it
// could not be moved and still stands there: it must not be written over.
bool KeepRefusedStateFile(std::string& refusedPath, const std::string& path);
