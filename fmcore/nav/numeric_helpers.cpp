/*
 * Rounds numbers and computes standard temperatures and clock values with plain arithmetic and no
 * shared state.
 */
#include "fmcore/nav/numeric_helpers.h"

#include <climits>
#include <cmath>

int RoundToNearest(double x) {
  if (std::isnan(x)) return 0;
  const double lo = std::floor(x);
  const double hi = std::ceil(x);
  double r;
  if (x - lo < hi - x) {
    r = lo;
  } else if (hi - x < x - lo) {
    r = hi;
  } else {
    // Whole numbers come here too, with lo equal to hi. Infinities also do, and are clamped below.
    r = std::fmod(lo, 2.0) != 0.0 ? lo : hi;
  }
  if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(r);
}

float IsaTemperature(int altitude) {
  // The two branches meet: 15 - 0.0019812 * 36089.24 is about -56.5.
  if (altitude > 36089.24) return -56.5f;
  return static_cast<float>(15.0 - 0.0019812 * altitude);
}

float HoursToHhmm(float hours) {
  const double days = hours / 24.0;
  const double h = (days - std::floor(days)) * 24.0;
  const double wholeHours = std::floor(h);
  const double minutes = (h - wholeHours) * 60.0;
  // 5.5 hours gives 530; 5.995 hours has 59.7 minutes and gives 600.
  if (minutes >= 59.5) return static_cast<float>((wholeHours + 1) * 100.0);
  return static_cast<float>(wholeHours * 100.0 + minutes);
}
