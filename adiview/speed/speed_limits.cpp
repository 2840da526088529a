/*
 * Computes the speed limits and the reference speed from weight, flaps and gear, without any
 * state. Both flap curves share the same breakpoints: a segment is found first, then the value is
 * interpolated between the speeds at its two ends.
 */
#include "adiview/speed/speed_limits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double REF_WEIGHT[] = {420, 400, 380, 360, 340, 320, 300, 280, 260, 240, 220};
constexpr int32_t REF_SPEED[] = {179, 172, 166, 159, 151, 145, 140, 135, 130, 124, 119};
constexpr int REF_ROWS = 11;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The flap positions where the placard and the minimum speed change slope, and
// the last position of each segment.
constexpr double FLAP_BREAK[] = {0, 1638, 3948, 7896, 9080, 13146, 16383};
// Each end lies one above the breakpoint, so a position of 1639 still belongs to segment 0.
constexpr double FLAP_SEGMENT_END[] = {1639, 3949, 7897, 9081, 13147};

// The segment of a flap position above 0: 0..5.
int FlapSegment(double flaps) {
  int i = 0;
  while (i < 5 && flaps > FLAP_SEGMENT_END[i]) ++i;
  return i;
}

// Straight between the segment's breakpoint values a and b.
double AlongSegment(int seg, double flaps, double a, double b) {
  const double span = FLAP_BREAK[seg + 1] - FLAP_BREAK[seg];
  return a + (b - a) * (flaps - FLAP_BREAK[seg]) / span;
}

}  // namespace

int32_t ReferenceSpeed(double grossWeight) {
  // The negated test also sends a weight that is not a number to 0.
  if (!(grossWeight > 1.0)) return 0;
  if (grossWeight < REF_WEIGHT[REF_ROWS - 1]) return REF_SPEED[REF_ROWS - 1];
  if (grossWeight > REF_WEIGHT[0]) return REF_SPEED[0];
  // Rows are 20 thousand pounds apart: 390 gives x = 1.5, halfway from 172 to 166, so 169 after
  // rounding up by 0.5 and cutting.
  const double x = (REF_WEIGHT[0] - grossWeight) / 20.0;
  const int n = static_cast<int>(x);
  const double f = x - n;
  // At exactly 220, n is already the last row, and this keeps the next index inside the table.
  const int next = std::min(n + 1, REF_ROWS - 1);
  return static_cast<int32_t>(REF_SPEED[n] + (REF_SPEED[next] - REF_SPEED[n]) * f + 0.5);
}

double MaximumSpeed(double maxOperatingRaw, double flaps, double gear) {
  if (!std::isfinite(maxOperatingRaw) || !std::isfinite(flaps) || !std::isfinite(gear)) return NaN;
  double vmax = std::min(maxOperatingRaw / 128.0, 350.0);
  if (flaps > 0) {
    // The first segment runs from the whole-knot limit down to the placard's 250.
    const double placard[] = {std::trunc(vmax), 250, 230, 215, 210, 180, 170};
    const int seg = FlapSegment(flaps);
    if (seg == 0) return placard[0] - (placard[0] - 250.0) * flaps / 1638.0;
    // Flaps 5922 lie halfway along segment 2, between 230 and 215, and give 222.5.
    return AlongSegment(seg, flaps, placard[seg], placard[seg + 1]);
  }
  // From 350 kt, gear 2000 gives 310; from 4000 on the result is 270.
  if (gear > 0 && vmax > 270.0) vmax = std::max(vmax - (vmax - 270.0) * gear / 4000.0, 270.0);
  return vmax;
}

double MinimumSpeed(double grossWeight, double flaps) {
  if (!std::isfinite(grossWeight) || !std::isfinite(flaps)) return NaN;
  // 0 at 200 and 1 at 420 thousand pounds; other weights extrapolate.
  const double w = (grossWeight - 200.0) / 220.0;
  if (!(flaps > 0)) return 128.0 + 74.0 * w;
  // Speeds at the breakpoints are cut to whole knots before interpolating, so flaps just above 0
  // can step slightly from the clean value.
  const double at[] = {std::trunc(128 + 74 * w), std::trunc(106 + 62 * w), std::trunc(98 + 54 * w),
                       std::trunc(96 + 52 * w),  std::trunc(93 + 52 * w),  std::trunc(91 + 47 * w),
                       std::trunc(91 + 45 * w)};
  const int seg = FlapSegment(flaps);
  return AlongSegment(seg, flaps, at[seg], at[seg + 1]);
}
