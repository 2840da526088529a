// Time along the descent path for the legs placed on it in order. Each
// stretch between two places is flown with the forecast winds and the course
// of the leg it lies on, so that a leg after a turn is not timed as if the
// whole descent had been flown on its own course.
#pragma once

#include <cstdint>

#include "common/acsys/descent_path_buffer.h"
#include "common/fmc/leg_wind.h"
#include "fmcore/guidance/segment_step.h"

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
  double SegmentHours(int32_t k, const RouteLeg* leg);
  // Hours from the start of the place's segment to the place.
  double IntoSegment(const RouteLeg* leg);

  // GroundSpeedAtAltitude's value at point k, and at the place, with `leg`'s
  // winds. A point's true airspeed is the same whichever leg it is flown
  // with, so it is worked out once; the leg's track angles once a leg, and a
  // point's ground speed once while the same leg is flown.
  double PointGroundSpeed(int32_t k, const RouteLeg* leg);
  double PlaceGroundSpeed(const RouteLeg* leg);
  double GroundSpeedOf(double trueAirspeed, int32_t altitude, const RouteLeg* leg);

  const DescentPathBuffer& b_;
  int32_t n_;
  double isaDeviation_;
  int32_t k_ = 0;        // segment of the place
  double start_ = 0.0;   // path distance where segment k_ starts
  double fraction_ = 0.0;
  double altitude_ = 0.0, speed_ = 0.0;

  double tas_[DESCENT_PATH_POINTS] = {};
  bool tasKnown_[DESCENT_PATH_POINTS] = {};
  // Whether `leg` is the leg of wind_, its course and winds as they were: a
  // copy made again in the same place for another stretch is another leg.
  bool SameWind(const RouteLeg* leg) const;

  WindLeg wind_;
  float windCourse_ = 0.0f;       // the course wind_'s angles were worked out from
  LegWind windEntries_[4] = {};   // and the winds its ground speeds were
  bool windKnown_ = false;
  int32_t lastPoint_ = -1;  // the point whose ground speed is lastPointGs_, with wind_
  double lastPointGs_ = 0.0;
  int32_t placeAltitude_ = 0;  // the place whose true airspeed is placeTas_, at point placePoint_'s speed
  int32_t placePoint_ = -1;
  double placeTas_ = 0.0;
};
