/*
 * Joins the process's current directory and a file name into one path, and fails rather than hand
 * back a truncated one.
 */
#include "fmcore/nav/navdb/nav_file_path.h"

#include <cstdio>

#include "host/win/windows.h"

bool NavDataPath(const char* fileName, char* out, size_t size) {
  char dir[MAX_PATH];
  DWORD n = GetCurrentDirectoryA(sizeof dir, dir);
  if (n == 0 || n >= sizeof dir) return false;
  int written = std::snprintf(out, size, "%s\\Marovan Didededivod\\navdata\\%s", dir, fileName);
  return written > 0 && static_cast<size_t>(written) < size;
}
