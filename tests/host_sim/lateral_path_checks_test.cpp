// The lateral checks of a recorded flight on flights made by hand: a straight
// flight south along 122 W, one frame a second, 0.1 nm a frame, flown beside
// its fixes on an offset, or turning in a hold. Each check passes and fails.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "simhost/flight_analysis.h"
#include "simhost/lateral_path_checks.h"

// Named: the tests of this folder are built as one unit.
namespace lateral_checks {

using sim::FlightRecording;
using sim::FlightSample;
using sim::RecordedLeg;

constexpr double kNmPerFrame = 0.1;
constexpr double kLon = -122.0;
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

double LatAt(double alongNm) { return 47.0 - alongNm / 60.0; }

FlightRecording Straight(size_t frames) {
  FlightRecording r;
  r.route = "RTE1";
  for (size_t i = 0; i < frames; ++i) {
    FlightSample s;
    s.timeMs = i * 1000;
    s.alongNm = static_cast<double>(i) * kNmPerFrame;
    s.lat = LatAt(s.alongNm);
    s.lon = kLon;
    s.altitudeFt = 10000.0f;
    s.radioAltitudeFt = 10000.0f;
    s.groundSpeedKt = 360.0f;
    s.headingDeg = s.trackDeg = 180.0f;
    r.samples.push_back(s);
  }
  return r;
}

// A fix this far along, beside the track by besideNm (east).
RecordedLeg Fix(const std::string& name, double alongNm, double besideNm) {
  RecordedLeg leg;
  leg.name = name;
  leg.lat = LatAt(alongNm);
  leg.lon = kLon + besideNm / (60.0 * std::cos(leg.lat * kDegToRad));
  return leg;
}

// Fixes A and B 10 and 20 nm along, beside the track, flown on an offset of
// `offsetNm` (0 none) up to C; leg 1 each fix in turn until it is abeam.
FlightRecording OnAnOffset(double besideA, double besideB, int16_t offsetNm) {
  FlightRecording r = Straight(300);
  r.legs = {Fix("A", 10.0, besideA), Fix("B", 20.0, besideB), Fix("C", 40.0, 0.0)};
  size_t k = 0;
  for (FlightSample& s : r.samples) {
    while (k + 1 < r.legs.size() && s.lat < r.legs[k].lat) ++k;
    s.leg1 = sim::Leg1Index(r, {r.legs[k].name, r.legs[k].lat, r.legs[k].lon});
    s.routeOffsetNm = k < 3 ? offsetNm : 0;
  }
  return r;
}

TEST(FlightOffsetAbeam, EachFixPassedOnTheOffsetLiesAtItsDistance) {
  EXPECT_TRUE(sim::CheckOffsetAbeam(OnAnOffset(8.0, 8.3, -8), 1.0).ok);
  const sim::FlightVerdict wide = sim::CheckOffsetAbeam(OnAnOffset(8.0, 6.5, -8), 1.0);
  EXPECT_FALSE(wide.ok);
  EXPECT_EQ(wide.message.rfind("B passed abeam", 0), 0u) << wide.message;
  const sim::FlightVerdict none = sim::CheckOffsetAbeam(OnAnOffset(0.0, 0.0, 0), 1.0);
  EXPECT_FALSE(none.ok);
  EXPECT_EQ(none.message, "no leg was passed on an offset");
}

// A hold as leg 1 from frame 10, the heading turning 3 degrees a frame to the
// right, with a turn to the left of `leftDeg` (1 degree a frame) at frame 100.
FlightRecording InAHold(double leftDeg) {
  FlightRecording r = Straight(400);
  sim::Leg1Mark hold{"HFIX HOLD", 47.0, kLon};
  hold.hold = true;
  const int16_t mark = sim::Leg1Index(r, hold);
  double heading = 180.0;
  for (size_t i = 0; i < r.samples.size(); ++i) {
    FlightSample& s = r.samples[i];
    if (i >= 10) s.leg1 = mark;
    const bool turningLeft = i >= 100 && static_cast<double>(i - 100) < leftDeg;
    heading += turningLeft ? -1.0 : i % 60 < 30 ? 3.0 : 0.0;
    s.headingDeg = static_cast<float>(std::fmod(heading + 720.0, 360.0));
  }
  return r;
}

TEST(FlightHoldTurns, NeverAgainstThePatternBeyondAnIntercept) {
  EXPECT_TRUE(sim::CheckHoldTurns(InAHold(0.0), true, 50.0).ok);
  EXPECT_TRUE(sim::CheckHoldTurns(InAHold(40.0), true, 50.0).ok);  // a leg's intercept
  const sim::FlightVerdict wrongWay = sim::CheckHoldTurns(InAHold(120.0), true, 50.0);
  EXPECT_FALSE(wrongWay.ok);
  EXPECT_NE(wrongWay.message.find("turned 120.0 deg against its right turns"), std::string::npos) << wrongWay.message;
  // Seen as a left-hand hold, its right turns are the wrong way.
  EXPECT_FALSE(sim::CheckHoldTurns(InAHold(0.0), false, 50.0).ok);
  FlightRecording noHold = Straight(50);
  EXPECT_EQ(sim::CheckHoldTurns(noHold, true, 50.0).message, "no hold was flown");
}

}  // namespace lateral_checks
