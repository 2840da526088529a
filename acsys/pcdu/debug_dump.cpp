#include "acsys/pcdu/debug_dump.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>

#include "host/win/windows.h"

long CDebugDump::Log(const char* format, ...) {
  try {
    char line[512];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    int n = std::snprintf(line, sizeof line, "[%d] %d/%d/%d  %d::%d::%d ", static_cast<int>(GetCurrentThreadId()),
                          local.tm_mon + 1, local.tm_mday, local.tm_year + 1900, local.tm_hour, local.tm_min,
                          local.tm_sec);
    if (n < 0 || static_cast<size_t>(n) >= sizeof line) return 1;
    va_list args;
    va_start(args, format);
    std::vsnprintf(line + n, sizeof line - static_cast<size_t>(n), format, args);
    va_end(args);
    return 0;  // no stream is open: the line goes nowhere
  } catch (...) {
    return 1;
  }
}
