#pragma once

// Julian day number of a date with a two-digit year (50..99 -> 19xx, else 20xx).
// JulianDay(89, 1, 1) = 2447528, JulianDay(0, 1, 1) = 2451545.
int JulianDay(int year, int month, int day);
