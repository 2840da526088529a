// Time along the descent path for the legs placed on it in order. Each
// stretch between two places is flown with the forecast winds and the course
// of the leg it lies on, so that a leg after a turn is not timed as if the
// whole descent had been flown on its own course.
#pragma once

#include <cstdint>

struct DescentPathBuffer;
struct RouteLeg;

class PathClock {
 public:
  // The path's points 0..n (n: its last point), flown at an ISA deviation.
  PathClock(const DescentPathBuffer& b, int32_t n, double isaDeviationC);

  // Hours from the top of the path to path distance p, flown with `leg`'s
  // winds and course; p becomes the clock's place.
  double Start(double p, const RouteLeg* leg);
  // Hours from the clock's place on to path distance p (never before it),
  // flown with `leg`'s winds and course; p becomes the clock's place.
  double Advance(double p, const RouteLeg* leg);

  // The path's altitude and speed at the clock's place.
  double Altitude() const { return altitude_; }
  double Speed() const { return speed_; }

 private:
  void Locate(double p);
  double SegmentHours(int32_t k, const RouteLeg* leg) const;
  // Hours from the start of the place's segment to the place.
  double IntoSegment(const RouteLeg* leg) const;

  const DescentPathBuffer& b_;
  int32_t n_;
  double isaDeviation_;
  int32_t k_ = 0;        // segment of the place
  double start_ = 0.0;   // path distance where segment k_ starts
  double fraction_ = 0.0;
  double altitude_ = 0.0, speed_ = 0.0;
};
