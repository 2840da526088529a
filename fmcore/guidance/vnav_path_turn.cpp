#include "fmcore/guidance/vnav_path_turn.h"

#include <algorithm>
#include <cmath>

#include "common/acsys/descent_path_buffer.h"
#include "fmcore/guidance/descent_path_reader.h"

namespace {

constexpr double kFtPerNm = 6080.0;
constexpr double kSecondsPerHour = 3600.0;

// The path's stretches: -1 the slope above the top, 0..last-1 the segments,
// `last` level past the end.
double StretchGradient(const DescentPathBuffer& b, const DescentPathExtent& e, int k, double slopeAboveTop) {
  if (k < 0) return slopeAboveTop;
  if (k >= e.lastPoint) return 0.0;
  return b.gradient[k];
}

// Where stretch k begins (nm along the path): the top for the first segment,
// the end of the segment before for the others.
double StretchStart(const DescentPathBuffer& b, int k) { return k <= 0 ? 0.0 : b.distanceAlongPath[k - 1]; }

// The mean gradient over [from, to] (nm along the path): each stretch's
// gradient over its share of it.
double MeanGradient(const DescentPathBuffer& b, const DescentPathExtent& e, double from, double to,
                    double slopeAboveTop) {
  if (!(to > from)) return 0.0;
  double sum = 0.0;
  for (int k = -1; k <= e.lastPoint; ++k) {
    const double start = k < 0 ? -INFINITY : StretchStart(b, k);
    const double end = k < 0 ? 0.0 : k >= e.lastPoint ? INFINITY : b.distanceAlongPath[k];
    const double overlap = std::min(end, to) - std::max(start, from);
    if (overlap > 0.0) sum += StretchGradient(b, e, k, slopeAboveTop) * overlap;
  }
  return sum / (to - from);
}

}  // namespace

double PathGradientFlown(const DescentPathBuffer& b, const DescentPathExtent& e, double pos, double closureKt,
                         double slopeAboveTop) {
  const double own = PathGradientAt(b, LocateOnPath(b, e, pos, slopeAboveTop));
  // A path of no length is a point: nothing to turn between.
  if (!(closureKt > 0.0) || e.lastPoint < 1 || !(e.length > 0.0)) return own;
  const double fpmPerGradient = closureKt * kFtPerNm / 60.0;
  // Each break within the half of its own change's time: the longest such
  // change sets the window.
  double window = 0.0;  // seconds
  for (int k = 0; k <= e.lastPoint; ++k) {
    const double at = StretchStart(b, k);
    const double change = std::fabs(StretchGradient(b, e, k, slopeAboveTop) - StretchGradient(b, e, k - 1, slopeAboveTop)) * fpmPerGradient;
    const double seconds = change / kPathTurnFpmPerSec;
    const double awaySeconds = std::fabs(at - pos) / closureKt * kSecondsPerHour;
    if (awaySeconds < seconds / 2.0) window = std::max(window, seconds);
  }
  if (!(window > 0.0)) return own;
  const double half = closureKt * window / kSecondsPerHour / 2.0;
  return MeanGradient(b, e, pos - half, pos + half, slopeAboveTop);
}
