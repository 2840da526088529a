/*
 * Computes the trim from straight lines in CG, one for each listed weight, and interpolates
 * between the two lines around the actual weight. Outside the listed weights the end line applies;
 * the CG is not limited.
 */
#include "common/perf/takeoff_stab_trim.h"

namespace {

// One straight line in (cg - 7) per listed weight.
struct TrimLine {
  double weightLb;
  double base;
  double slope;
};

// Weights must ascend strictly, since the search takes the first one at or above the weight and
// divides by the gap.
constexpr TrimLine kTrimLines[] = {
    {200000.0, 3.6, -0.165},  {240000.0, 4.6, -0.1813}, {280000.0, 5.5, -0.1895},
    {320000.0, 6.9, -0.2033}, {360000.0, 7.6, -0.2066}, {400000.0, 8.14, -0.2146},
    {410000.0, 8.3, -0.22},
};
constexpr int kLineCount = sizeof(kTrimLines) / sizeof(kTrimLines[0]);

double TrimOnLine(const TrimLine& line, double d) { return line.base + line.slope * d; }

}  // namespace

double TakeoffStabTrim(double cg, double w) {
  const double weight = w * 1000.0;
  const double d = cg - 7.0;
  if (!(weight > kTrimLines[0].weightLb)) return TrimOnLine(kTrimLines[0], d);
  for (int i = 1; i < kLineCount; ++i) {
    if (weight <= kTrimLines[i].weightLb) {
      const TrimLine& lo = kTrimLines[i - 1];
      const TrimLine& hi = kTrimLines[i];
      const double f = (weight - lo.weightLb) / (hi.weightLb - lo.weightLb);
      // For 220 klb and CG 17, d is 10: the lines give 1.95 and 2.787, and f = 0.5 gives about
      // 2.37.
      return TrimOnLine(lo, d) + f * (TrimOnLine(hi, d) - TrimOnLine(lo, d));
    }
  }
  return TrimOnLine(kTrimLines[kLineCount - 1], d);
}
