// Checks and parsers of the TAKEOFF REF texts. Each reads only the scratchpad's
// characters (upper-case letters, digits, "." "/" "-") and refuses every other
// form.
#pragma once

// Two or three digits, 90 to 300.
bool IsVSpeedEntry(const char* text);
// One or two digits, 7 to 37.
bool IsCgEntry(const char* text);
// 0 invalid, 1 Celsius (d, dd, dC, ddC), 2 Fahrenheit (dF, ddF, dddF up to 210).
int ClassifySelectedTempEntry(const char* text);
// Three or four digits, 400 to 9999.
bool IsAccelHeightEntry(const char* text);
// "ddd/dd": direction 1 to 360, speed 0 to 99.
bool ParseWindEntry(const char* text, int* direction, int* speed);
// 0 invalid; 1 Celsius: dd (0 to 99) or -dd (down to -54); 2 Fahrenheit: ddF,
// dddF below 200, -ddF down to -65. *value gets the number of a valid entry.
int ParseRefOatEntry(const char* text, int* value);
// 0 invalid, 1 up, 2 down: d, d.d, Ud, Ud.d, Dd, Dd.d with a value of 0 to 2.
int ParseSlopeEntry(const char* text, float* value);
// 0 invalid, 1 dry (D, DRY), 2 wet (W, WET).
int ParseRunwayCondition(const char* text);
// 0 invalid, 1 slope only, 2 condition only ("/W"), 3 both ("U1.5/WET"); a
// down slope is negative; *wet is 1 for wet.
int ParseSlopeConditionEntry(const char* text, float* slope, int* wet);
// One to four digits up to 9900, or "-" and one to four digits down to -9900.
bool IsPositionShiftEntry(const char* text);
// 0 invalid, 1 runway only, 2 shift only ("/300"), 3 runway and shift
// ("16L/300"); runway gets up to three characters and a terminator.
int ParseRunwayPositionEntry(const char* text, char (&runway)[4], int* shift);
