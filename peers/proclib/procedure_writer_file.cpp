/*
 * Loads a file whole, and replaces one by writing a temporary file and moving it over the target.
 * Both report failure by their result and leave no partial bytes or temporary file for the caller
 * to handle.
 */
#include "peers/proclib/procedure_writer_file.h"

#include <cstdio>

#include "host/win/windows.h"

namespace proclib {

FileRead ReadWholeFile(const std::string& path, size_t limit, std::string& bytes) {
  bytes.clear();
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
    // Missing must stay distinct from other errors: the caller starts a new document for a missing
    // file, which would overwrite one that is merely locked or denied.
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FileRead::Missing : FileRead::Unreadable;
  }
  FILE* f = host_fopen(path.c_str(), "rb");
  if (f == nullptr) return FileRead::Unreadable;
  char chunk[4096];
  size_t got = 0;
  while (bytes.size() < limit && (got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, got);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed || bytes.size() >= limit) {
    bytes.clear();
    return FileRead::Unreadable;
  }
  return FileRead::Read;
}

bool ReplaceFile(const std::string& path, const std::string& tempPath, const std::string& bytes) {
  FILE* f = host_fopen(tempPath.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The call stands before `&& ok` so that it runs even after an earlier failure; otherwise the
  // file could stay open. Flush and close can also report a full disk that fwrite did not.
  ok = std::fflush(f) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  // The file is closed by now, as Windows would normally refuse to move it while open.
  if (ok) ok = MoveFileExA(tempPath.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
  if (!ok) DeleteFileA(tempPath.c_str());
  return ok;
}

}  // namespace proclib
