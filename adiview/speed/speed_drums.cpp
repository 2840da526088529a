/*
 * Splits a speed into three digits and their roll fractions, and makes the text each drum shows.
 */
#include "adiview/speed/speed_drums.h"

#include <cmath>
#include <cstdio>

namespace {

double Frac(double v) { return v - std::floor(v); }

}  // namespace

SpeedDrums MakeSpeedDrums(double speed) {
  SpeedDrums d;
  if (!std::isfinite(speed) || speed < 0) speed = 0;
  // No speed beyond the drums' three digits.
  if (speed > 999.0) speed = 999.0;
  const double h = speed / 100.0;
  d.hundreds = static_cast<int>(h);
  d.tens = static_cast<int>(10.0 * Frac(h));
  const double o = 10.0 * Frac(10.0 * Frac(h));
  // The ones digit is rounded and rests at roll 0.5: 7.4 gives 7 at 0.9, 7.6 gives 8 at 0.1, one
  // continuous movement.
  d.ones = static_cast<int>(o + 0.5) % 10;
  d.onesRoll = Frac(o) + 0.5;
  if (d.onesRoll >= 1.0) d.onesRoll -= 1.0;
  // The tens move only during the last knot: 129.5 gives 0.5.
  d.tensRoll = o > 9.0 ? o - 9.0 : 0.0;
  d.hundredsRoll = Frac(h) > 0.9 ? d.tensRoll : 0.0;
  return d;
}

std::string DrumText(int digit, bool hundredsDrum) {
  digit = ((digit % 10) + 10) % 10;
  char text[16];
  if (hundredsDrum && digit == 0) std::snprintf(text, sizeof text, "%d\n\n ", 1);
  else std::snprintf(text, sizeof text, "%d\n%d\n%d", (digit + 1) % 10, digit, (digit + 9) % 10);
  return text;
}
