// Whole-file reads and replacements of procedure files through the simulator
// folder's path rules.
#pragma once

#include <string>

namespace proclib {

enum class FileRead { Missing, Read, Unreadable };

// The file's bytes. Unreadable for a file that exists but cannot be opened or read,
// or that holds `limit` bytes or more.
FileRead ReadWholeFile(const std::string& path, size_t limit, std::string& bytes);

// Writes `bytes` to `tempPath` and moves it onto `path`. On any failure the
// temporary file is removed and `path` keeps what it held.
bool ReplaceFile(const std::string& path, const std::string& tempPath, const std::string& bytes);

}  // namespace proclib
