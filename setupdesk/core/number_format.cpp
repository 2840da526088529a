#include "setupdesk/core/number_format.h"

#include <cmath>
#include <cstdio>

#include "setupdesk/core/weight_balance.h"

namespace setupdesk {

namespace {

// Rounds |v| * scale half away from zero; the sign is kept apart so that a value
// that rounds to zero is written without one.
long long ScaledMagnitude(double v, double scale) {
  return static_cast<long long>(std::llround(std::fabs(v) * scale));
}

}  // namespace

std::string WholeNumber(double v) {
  if (!std::isfinite(v)) return "0";
  long long m = ScaledMagnitude(v, 1);
  return (v < 0 && m != 0 ? "-" : "") + std::to_string(m);
}

std::string TwoDigits(double v) {
  if (!std::isfinite(v)) return "00";
  long long m = ScaledMagnitude(v, 1);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%02lld", v < 0 && m != 0 ? "-" : "", m);
  return buf;
}

std::string OneDecimal(double v) {
  if (!std::isfinite(v)) return "0.0";
  long long m = ScaledMagnitude(v, 10);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s%lld.%lld", v < 0 && m != 0 ? "-" : "", m / 10, m % 10);
  return buf;
}

std::string WeightLabel(double pounds) {
  return WholeNumber(pounds) + " lbs (" + WholeNumber(LbsToKg(static_cast<float>(pounds))) + " kgs)";
}

std::string MacTrimLabel(double macPercent, double takeoffTrim) {
  return TwoDigits(macPercent) + "% / " + OneDecimal(takeoffTrim);
}

}  // namespace setupdesk
