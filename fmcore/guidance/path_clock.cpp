/*
 * Times a walk down the descent path, segment by segment, at the mean of the ground speeds at each
 * stretch's two ends. Start puts the place at the top and Advance moves it on, both through
 * Locate, which only goes forward, so distances must not decrease between two Starts. Airspeeds
 * and the last ground speed are memoized, so the path buffer must outlive the clock and stay
 * unchanged.
 */
#include "fmcore/guidance/path_clock.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/acsys/descent_path_buffer.h"
#include "common/fmc/route_leg.h"
#include "fmcore/guidance/point_mass.h"
#include "fmcore/guidance/segment_predictions.h"

namespace {
// A place this close to a segment's end is counted on the next segment.
constexpr double kSegmentEndNm = 0.001;

// GroundSpeedAtAltitude's airspeed: 0 for a speed without one.
double TrueAirspeed(double speed, int32_t altitude, double isaDeviationC) {
  const SpeedState s = SpeedStateAt(speed, altitude, AtmosphereAt(altitude, isaDeviationC));
  return s.valid ? s.tas : 0.0;
}
}  // namespace

PathClock::PathClock(const DescentPathBuffer& b, int32_t n, double isaDeviationC)
    : b_(b), n_(n), isaDeviation_(isaDeviationC) {
  altitude_ = b.altitude[0];
  speed_ = b.speed[0];
}

void PathClock::Locate(double p) {
  if (n_ < 1) return;
  // The place moves on once p is at least kSegmentEndNm past the segment's end. With segments of
  // 10 and 20 nm, p = 15 gives segment 1 and fraction 0.25, while p = 10.0005 stays on segment 0
  // with its fraction clamped to 1.
  for (; k_ < n_ - 1 && p - kSegmentEndNm >= start_ + b_.segmentLength[k_]; ++k_) start_ += b_.segmentLength[k_];
  const double length = b_.segmentLength[k_];
  fraction_ = length > 0.0 ? std::clamp((p - start_) / length, 0.0, 1.0) : 0.0;
  altitude_ = b_.altitude[k_] - (b_.altitude[k_] - b_.altitude[k_ + 1]) * fraction_;
  speed_ = b_.speed[k_];
}

bool PathClock::SameWind(const RouteLeg* leg) const {
  if (!windKnown_ || wind_.leg != leg) return false;
  return leg == nullptr ||
         (windCourse_ == leg->course && std::memcmp(windEntries_, leg->winds, sizeof windEntries_) == 0);
}

double PathClock::GroundSpeedOf(double trueAirspeed, int32_t altitude, const RouteLeg* leg) {
  if (!SameWind(leg)) {
    wind_ = WindLegOf(leg);
    if (leg != nullptr) {
      windCourse_ = leg->course;
      std::memcpy(windEntries_, leg->winds, sizeof windEntries_);
    }
    windKnown_ = true;
    // The remembered ground speed belongs to the old wind and must not be reused.
    lastPoint_ = -1;
  }
  if (!(trueAirspeed > 0.0)) return 1.0;
  return std::max(GroundSpeedOn(wind_, altitude, trueAirspeed), kMinGroundSpeedKt);
}

double PathClock::PointGroundSpeed(int32_t k, const RouteLeg* leg) {
  if (k == lastPoint_ && SameWind(leg)) return lastPointGs_;
  if (!tasKnown_[k]) {
    tas_[k] = TrueAirspeed(b_.speed[k], b_.altitude[k], isaDeviation_);
    tasKnown_[k] = true;
  }
  const double gs = GroundSpeedOf(tas_[k], b_.altitude[k], leg);
  // Set only after GroundSpeedOf, which resets lastPoint_ when the wind changes. The next segment
  // starts at this point and then finds its speed here.
  lastPoint_ = k;
  lastPointGs_ = gs;
  return gs;
}

double PathClock::PlaceGroundSpeed(const RouteLeg* leg) {
  const int32_t altitude = static_cast<int32_t>(altitude_);
  if (placePoint_ != k_ || placeAltitude_ != altitude) {
    placeTas_ = TrueAirspeed(b_.speed[k_], altitude, isaDeviation_);
    placePoint_ = k_;
    placeAltitude_ = altitude;
  }
  return GroundSpeedOf(placeTas_, altitude, leg);
}

double PathClock::SegmentHours(int32_t k, const RouteLeg* leg) {
  const double gs0 = PointGroundSpeed(k, leg);
  const double gs1 = PointGroundSpeed(k + 1, leg);
  return b_.segmentLength[k] / ((gs0 + gs1) / 2.0);
}

double PathClock::IntoSegment(const RouteLeg* leg) {
  if (n_ < 1 || !(fraction_ > 0.0)) return 0.0;
  const double gs0 = PointGroundSpeed(k_, leg);
  const double gsA = PlaceGroundSpeed(leg);
  // A quarter of a 20 nm segment flown between 300 and 340 kt takes 5 / 320 hours.
  return fraction_ * b_.segmentLength[k_] / ((gs0 + gsA) / 2.0);
}

double PathClock::Start(double p, const RouteLeg* leg) {
  k_ = 0;
  start_ = 0.0;
  fraction_ = 0.0;
  return Advance(p, leg);
}

double PathClock::Advance(double p, const RouteLeg* leg) {
  if (n_ < 1) return 0.0;
  const int32_t from = k_;
  // Taken before Locate overwrites the place: the part of the segment already flown is subtracted,
  // then whole segments and the new part are added. Both parts use the new leg's winds, so within
  // one segment their difference is the stretch itself.
  double hours = -IntoSegment(leg);
  Locate(p);
  for (int32_t k = from; k < k_; ++k) hours += SegmentHours(k, leg);
  return hours + IntoSegment(leg);
}
