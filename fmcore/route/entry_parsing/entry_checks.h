// Checks of scratchpad texts: each returns 1 when the text is a valid entry of its
// kind and 0 otherwise. Only upper-case letters are accepted.
#pragma once

#include <string_view>

// Exactly four characters A-Z or 0-9.
int IsIcaoCode(const char* text);
// One to five characters A-Z or 0-9.
int IsIdentEntry(const char* text);
// One to ten characters A-Z or 0-9 (RTE FLT NO).
int IsFlightNumberText(const char* text);
// One to ten characters A-Z, 0-9 or '-' (RTE CO ROUTE).
int IsCoRouteName(const char* text);
// A runway: 01-36, optionally "RW" before it and C, L or R after it (27L, RW27L,
// 09, RW36); without the prefix, characters after the side letter are not examined.
int IsRunwayEntry(const char* text);
// A runway number 01-36 with an optional C, L or R and nothing after it ("27L",
// "09"); leg names are tested from their third character ("RW27L").
int IsRunwayNumber(const char* text);
// 1 to 5 digits or points, at most one point, which stands second to last (a
// weight, a fuel, a runway extension).
bool IsDecimalEntry(const char* text);
// Exactly three digits, 100 to 400.
int IsCasEntry(const char* text);
// A CAS as IsCasEntry, or a Mach number "." and three digits, .400 to .999.
int IsSpeedEntry(const char* text);
// Zero to three digits; the value (atoi of the text) goes to *speed whenever the
// text is digits only; valid when 1 to 250.
int ParseWindSpeed(const char* text, int* speed);
// A wind "direction/speed": a course as ParseCourse takes it and a speed as
// ParseWindSpeed takes it, the slash between them.
bool ParseWindEntry(std::string_view text, int* direction, int* speed);
