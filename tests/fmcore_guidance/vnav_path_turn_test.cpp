// VNAV at a change of the path's gradient: the autopilot changes the vertical
// speed at a limited vertical acceleration, so a rate commanded as a step at
// the break carries the aircraft past the path by the whole change. The
// aircraft is flown here tick by tick as the simulated autopilot flies a
// commanded rate (200 ft/min per second, host/sim/aircraft/README.md), over
// the path's geometry as the test lays it out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/fmcore_guidance/vertical_guidance_fixture.h"

namespace {

class VnavPathTurn : public VerticalGuidanceTest {
 protected:
  // The simulated autopilot's change of vertical speed (ft/min per second).
  static constexpr double kAutopilotFpmPerSec = 200.0;
  static constexpr double kTickSec = 0.5;
  // A slow-down: 10,000 ft to 9,000 ft at this gradient between two stretches
  // of the 0.05 slope.
  static constexpr double kSlowDown = 0.0125;

  VnavPathTurn() {
    Descending(2000);
    DescentRoute();
    StraightPath();
    m_.perfAct.cruiseAltitude = 17000;
    // Idle: the aircraft comes down as steeply as the path's slope at every
    // ground speed here, so the path's own shape is what is flown.
    totalThrust_ = 0.0;
    const double lengths[3] = {5000.0 / (kPathSlope * kFtPerNm), 1000.0 / (kSlowDown * kFtPerNm),
                               4000.0 / (kPathSlope * kFtPerNm)};
    const int32_t altitudes[4] = {15000, 10000, 9000, 5000};
    const double gradients[3] = {kPathSlope, kSlowDown, kPathSlope};
    double along = 0.0;
    for (int i = 0; i < 4; ++i) {
      path_.altitude[i] = altitudes[i];
      path_.segmentLength[i] = i < 3 ? lengths[i] : 0.0;
      along += i < 3 ? lengths[i] : 0.0;
      path_.distanceAlongPath[i] = i < 3 ? along : 0.0;
      path_.gradient[i] = i < 3 ? gradients[i] : 0.0;
      path_.speed[i] = 250.0;
    }
    length_ = along;
    breaks_[0] = lengths[0];
    breaks_[1] = lengths[0] + lengths[1];
  }

  // The path's altitude `pos` nm from its top, from the test's own geometry.
  double PathAt(double pos) const {
    if (pos <= breaks_[0]) return 15000.0 - pos * kFtPerNm * kPathSlope;
    if (pos <= breaks_[1]) return 10000.0 - (pos - breaks_[0]) * kFtPerNm * kSlowDown;
    return 9000.0 - (pos - breaks_[1]) * kFtPerNm * kPathSlope;
  }
  double GradientAt(double pos) const { return pos > breaks_[0] && pos <= breaks_[1] ? kSlowDown : kPathSlope; }

  struct Flown {
    double lowestFt = 0.0, highestFt = 0.0;  // the deviation's extremes from 1 nm before the break on
  };
  // From 3 nm before break `which` to 3 nm past it at `groundSpeed`, starting
  // `belowFt` under the path at the path's rate; VNAV commands each tick.
  Flown FlyThroughBreak(int which, double belowFt, double groundSpeed) {
    double pos = breaks_[which] - 3.0;
    double altitude = PathAt(pos) - belowFt;
    double fpm = -GradientAt(pos) * groundSpeed * kFtPerNm / 60.0;
    Flown f{1e9, -1e9};
    while (pos < breaks_[which] + 3.0) {
      StepBeforeDesc(length_ - pos, altitude, 245.0, groundSpeed);
      const double wanted = systems_.vnavVerticalSpeed;
      const double change = kAutopilotFpmPerSec * kTickSec;
      fpm += std::clamp(wanted - fpm, -change, change);
      altitude += fpm * kTickSec / 60.0;
      pos += groundSpeed * kTickSec / 3600.0;
      if (pos > breaks_[which] - 1.0) {
        const double deviation = altitude - PathAt(pos);
        f.lowestFt = std::min(f.lowestFt, deviation);
        f.highestFt = std::max(f.highestFt, deviation);
      }
    }
    return f;
  }

  double length_ = 0.0;
  double breaks_[2] = {};
};

// Fault: after DES NOW, 280 ft under a path coming down at 1,800 ft/min, VNAV
// commanded the slow-down's rate as a step at its start; the aircraft took
// 7 s to come round to it and lost 30 ft more, 302 ft under the path against
// the crew's 300. VNAV turns from one rate to the other across the break:
// on the path the aircraft stays within the 50 ft an autopilot holds a
// captured path to, through a flattening and a steepening alike; under it the
// deviation never grows past where it was.
TEST_F(VnavPathTurn, TheRateTurnsAcrossAChangeOfGradient) {
  struct Case {
    int which;  // 0: into the slow-down (flatter), 1: out of it (steeper)
    double belowFt, groundSpeed;
  };
  // (Out of the slow-down at 340 kt over the ground the 0.05 slope asks more
  // than idle gives at 245 kt: that is DRAG REQUIRED's case, not this one.)
  const Case cases[] = {{0, 0.0, 250.0}, {0, 0.0, 340.0}, {1, 0.0, 200.0}, {1, 0.0, 250.0}, {0, 280.0, 340.0},
                        {0, 280.0, 250.0}};
  // An autopilot holds a captured altitude or path within 50 ft.
  constexpr double kCapturedFt = 50.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "break " << c.which << ", " << c.belowFt << " ft below, " << c.groundSpeed
                                    << " kt");
    const Flown f = FlyThroughBreak(c.which, c.belowFt, c.groundSpeed);
    if (c.belowFt == 0.0) {
      EXPECT_GE(f.lowestFt, -kCapturedFt);
      EXPECT_LE(f.highestFt, kCapturedFt);
    } else {
      EXPECT_GE(f.lowestFt, -c.belowFt);
    }
  }
}

}  // namespace
