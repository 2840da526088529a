/*
 * Turns a position along the descent path into altitude, gradient and segment fraction. The extent
 * is read first, since its last point bounds the walk in LocateOnPath; the place found there then
 * feeds the per-place readers, which must get the same buffer. Nothing is kept between calls.
 */
#include "fmcore/guidance/descent_path_reader.h"

#include <cmath>

#include "common/acsys/descent_path_buffer.h"
#include "common/perf/speed_conversions.h"

namespace {

constexpr int32_t kLastIndex = DESCENT_PATH_POINTS - 1;
constexpr double kFtPerNm = 6080.0;

}  // namespace

DescentPathExtent ReadDescentPathExtent(const DescentPathBuffer& b) {
  int32_t n = kLastIndex;
  for (int32_t i = 1; i < kLastIndex; ++i) {
    // The search starts at 1, so the n - 1 below is a valid index even for an empty path.
    if (b.distanceAlongPath[i] == 0.0) {
      n = i;
      break;
    }
  }
  return {n, b.distanceAlongPath[n - 1]};
}

PathPlace LocateOnPath(const DescentPathBuffer& b, const DescentPathExtent& e, double pos, double slopeAboveTop) {
  PathPlace at;
  at.into = pos;
  at.slopeAboveTop = slopeAboveTop;
  const int32_t lastSegment = e.lastPoint > 0 ? e.lastPoint - 1 : 0;
  // A position exactly on a point stays in the segment ending there: with lengths 2 and 3, 2 gives
  // segment 0, 4 gives segment 1 with 2 into it, and 6 is past.
  while (at.segment < lastSegment && at.into > b.segmentLength[at.segment]) {
    at.into -= b.segmentLength[at.segment];
    ++at.segment;
  }
  at.past = at.into > b.segmentLength[at.segment];
  return at;
}

double PathAltitudeAt(const DescentPathBuffer& b, const PathPlace& at) {
  const int32_t i = at.segment;
  // Negative `into` raises the result: 1 nm before point 0 on 0.05 adds 304 ft.
  if (at.into < 0.0) return b.altitude[0] - at.into * kFtPerNm * at.slopeAboveTop;
  if (at.past) return b.altitude[i + 1];
  return b.altitude[i] + (b.altitude[i + 1] - b.altitude[i]) * SegmentFraction(b, at);
}

double PathGradientAt(const DescentPathBuffer& b, const PathPlace& at) {
  if (at.into < 0.0) return at.slopeAboveTop;
  if (at.past) return 0.0;
  return b.gradient[at.segment];
}

double SegmentFraction(const DescentPathBuffer& b, const PathPlace& at) {
  if (at.past) return 1.0;
  const double length = b.segmentLength[at.segment];
  // Keeps a zero length out of the division.
  if (!(length > 0.0) || at.into <= 0.0) return 0.0;
  return at.into / length;
}

double PathLengthAbove(const DescentPathBuffer& b, const DescentPathExtent& e, double altitude) {
  double sum = 0.0;
  // Segments count whole, without interpolation, up to the first point not above the limit.
  for (int32_t i = 0; i <= e.lastPoint && i < kLastIndex && b.altitude[i] > altitude + 1.0; ++i)
    sum += b.segmentLength[i];
  return sum;
}

// Mach x 1000 is rounded: a Mach number held in binary is a hair off its digits.
int32_t PathSpeedWord(double speed) {
  return speed <= 1.0 ? static_cast<int32_t>(std::lround(speed * 1000.0)) : static_cast<int32_t>(std::trunc(speed));
}

double SpeedWordCas(int32_t word, double delta) {
  return IsMachSpeedWord(word) ? MachToCas(word / 1000.0, delta) : word;
}
