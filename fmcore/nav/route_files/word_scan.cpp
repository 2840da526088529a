/*
 * Splits text at white space, one word per call, with the caller's pointer as the scan position.
 */
#include "fmcore/nav/route_files/word_scan.h"

#include <cctype>

bool NextWord(const char*& text, char* out, size_t size) {
  if (size == 0) return false;
  out[0] = '\0';
  while (*text != '\0' && std::isspace(static_cast<unsigned char>(*text))) ++text;
  if (*text == '\0') return false;
  size_t n = 0;
  // The pointer moves on even when the buffer is full.
  for (; *text != '\0' && !std::isspace(static_cast<unsigned char>(*text)); ++text)
    if (n + 1 < size) out[n++] = *text;
  out[n] = '\0';
  return true;
}
