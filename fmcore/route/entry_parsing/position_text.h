// Positions as the CDU shows them: hemisphere, whole degrees and the degree sign
// (byte 0xB0), and minutes with one decimal.
#pragma once

#include <cstddef>

// degreesText "N47\xB0" ("N%02.0f" / "S%02.0f" of the whole degrees), minutesText
// "27.0" ("%04.1f" of the fraction in minutes, rounded only by the format, so
// 59.96 minutes shows 60.0). Each text is cut to its buffer size.
void FormatLatitude(char* degreesText, char* minutesText, double latitude, size_t degreesSize = 5,
                    size_t minutesSize = 5);
// The same with "E%03.0f" / "W%03.0f".
void FormatLongitude(char* degreesText, char* minutesText, double longitude, size_t degreesSize = 6,
                     size_t minutesSize = 6);
