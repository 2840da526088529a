// Reading the descent path the predictions built, for the vertical guidance:
// its length, where an along-path position falls, and the path length above an
// altitude. Every reader stays within the path's points, whatever position or
// altitude it is asked about.
#pragma once

#include <cstdint>

struct DescentPathBuffer;

struct DescentPathExtent {
  int32_t lastPoint = 0;  // the path's last point (it has lastPoint segments)
  double length = 0.0;    // nm, from point 0 to the last point
};
DescentPathExtent ReadDescentPathExtent(const DescentPathBuffer& b);

// An along-path position (nm from point 0) as a segment and the distance into
// it. The walk stops at the last segment: past the path's end `past` is set.
// Above point 0 the path is read on this slope (ft per ft) extended upward.
inline constexpr double kSlopeAbovePathTop = 0.05;

struct PathPlace {
  int32_t segment = 0;
  double into = 0.0;  // negative before point 0
  bool past = false;
  double slopeAboveTop = kSlopeAbovePathTop;  // ft per ft, the path read before point 0
};
// `slopeAboveTop`: the slope the path is read on before point 0 (0: level
// there, at point 0's altitude).
PathPlace LocateOnPath(const DescentPathBuffer& b, const DescentPathExtent& e, double pos,
                       double slopeAboveTop = kSlopeAbovePathTop);

// Path altitude at a place: above point 0 the place's slope above the top; past
// the end the last point's altitude; on a segment of no length its start.
double PathAltitudeAt(const DescentPathBuffer& b, const PathPlace& at);

// Gradient of the path at a place (ft per ft): above point 0 the place's
// slope above the top; past the end 0, the path level there.
double PathGradientAt(const DescentPathBuffer& b, const PathPlace& at);

// Fraction of the way along the place's segment (0 on a segment of no length,
// 1 past the end).
double SegmentFraction(const DescentPathBuffer& b, const PathPlace& at);

// Length of the path from its top down to an altitude: the segments whose
// start lies above altitude + 1 ft, at most the path's own.
double PathLengthAbove(const DescentPathBuffer& b, const DescentPathExtent& e, double altitude);

// Speed word of a speed: knots, or Mach x 1000 for a Mach number (1 or less).
int32_t PathSpeedWord(double speed);
// A speed word above this is a Mach number x 1000.
constexpr int32_t kMachSpeedWordFrom = 400;
inline bool IsMachSpeedWord(int32_t word) { return word > kMachSpeedWordFrom; }
// The CAS of a speed word at a pressure ratio.
double SpeedWordCas(int32_t word, double delta);
