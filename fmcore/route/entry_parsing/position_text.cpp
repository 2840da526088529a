/*
 * Splits a signed angle into hemisphere, whole degrees and decimal minutes, with both axes sharing
 * one formatter that differs only in its format strings.
 */
#include "fmcore/route/entry_parsing/position_text.h"

#include <cmath>
#include <cstdio>

namespace {

void Format(char* degreesText, char* minutesText, double value, const char* positive,
            const char* negative, size_t degreesSize, size_t minutesSize) {
  double magnitude = std::fabs(value);
  // Truncated first, because %.0f would round: 47.75 must show 47 degrees and 45.0 minutes, not
  // 48.
  double whole = std::trunc(magnitude);
  // "none" markers (200.0) and garbage still give a text that fits its buffer.
  if (degreesSize) std::snprintf(degreesText, degreesSize, value >= 0 ? positive : negative, whole, 0xB0);
  // A size of zero skips that text, so its pointer is never touched.
  if (minutesSize) std::snprintf(minutesText, minutesSize, "%04.1f", (magnitude - whole) * 60.0);
}

}  // namespace

void FormatLatitude(char* degreesText, char* minutesText, double latitude, size_t degreesSize,
                    size_t minutesSize) {
  Format(degreesText, minutesText, latitude, "N%02.0f%c", "S%02.0f%c", degreesSize, minutesSize);
}

void FormatLongitude(char* degreesText, char* minutesText, double longitude, size_t degreesSize,
                     size_t minutesSize) {
  Format(degreesText, minutesText, longitude, "E%03.0f%c", "W%03.0f%c", degreesSize, minutesSize);
}
