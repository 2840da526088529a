/*
 * Computes a day number from a calendar date by integer arithmetic alone.
 */
#include "common/geo/julian_day.h"

int JulianDay(int year, int month, int day) {
  const int y = year >= 50 ? year + 1900 : year + 2000;
  // Fliegel-Van Flandern; every division truncates.
  const int k = (month - 14) / 12;
  // k is -1 in January and February, which count with the year before, and 0 from March on.
  return (y + 4800 + k) * 1461 / 4 + (367 * (month - 2 - 12 * k)) / 12 -
         3 * ((y + 4900 + k) / 100) / 4 + day - 32075;
}
