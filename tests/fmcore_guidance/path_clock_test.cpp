// The clock of the descent walk keeps what it has worked out for the path's
// points and the leg it flies with: the times it gives must be the very times
// a clock that kept nothing gives, whatever it was asked before, and a leg
// changed in place (the same address, other winds or course) is another leg.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <vector>

#include "common/acsys/descent_path_buffer.h"
#include "common/fmc/route_leg.h"
#include "fmcore/guidance/path_clock.h"
#include "fmcore/guidance/segment_predictions.h"

namespace {

uint64_t Bits(double x) { return std::bit_cast<uint64_t>(x); }

// A path from FL350 at M.80 down to 3000 ft: the Mach stretch, 300 kt, 250 kt
// below 10000 ft and the approach speed, on segments of uneven lengths.
DescentPathBuffer SamplePath(int32_t& last) {
  DescentPathBuffer b{};
  const int32_t altitude[] = {35000, 33000, 29000, 24000, 18000, 12000, 10000, 7000, 5000, 3000};
  const double speed[] = {0.80, 0.80, 300.0, 300.0, 300.0, 300.0, 250.0, 250.0, 170.0, 170.0};
  last = static_cast<int32_t>(std::size(altitude)) - 1;
  for (int32_t i = 0; i <= last; ++i) {
    b.altitude[i] = altitude[i];
    b.speed[i] = speed[i];
    b.segmentLength[i] = i < last ? 3.0 + 2.5 * (i % 4) : 0.0;
  }
  return b;
}

RouteLeg WindyLeg(float courseRad, int32_t speedKt, int32_t direction) {
  RouteLeg leg{};
  leg.course = courseRad;
  for (int k = 0; k < 4; ++k) leg.winds[k] = LegWind{5000 + 10000 * k, speedKt + 10 * k, direction + 20 * k, -2000, 1};
  leg.windCount = 4;
  return leg;
}

// One walk: from a place on to farther places, each stretch with its leg.
struct Stretch {
  double to;  // nm along the path
  std::function<const RouteLeg*()> leg;
};

std::vector<double> Walk(PathClock& clock, const std::vector<Stretch>& stretches) {
  std::vector<double> hours;
  hours.push_back(clock.Start(stretches[0].to, stretches[0].leg()));
  for (size_t i = 1; i < stretches.size(); ++i) hours.push_back(clock.Advance(stretches[i].to, stretches[i].leg()));
  return hours;
}

// Each segment is flown at the mean of the ground speeds at its ends; the
// place within the last one at the mean of its start's and the place's, at
// the speed of its start.
TEST(PathClockTest, ASegmentTakesItsLengthAtTheMeanOfItsEndsGroundSpeeds) {
  int32_t last = 0;
  const DescentPathBuffer b = SamplePath(last);
  const RouteLeg west = WindyLeg(4.71f, 40, 250);
  const double isa = 10.0;
  auto gs = [&](double speed, int32_t altitude) { return GroundSpeedAtAltitude(speed, altitude, &west, isa); };
  const double end = b.segmentLength[0] + b.segmentLength[1];  // the end of segment 1, exactly
  const double want = b.segmentLength[0] / ((gs(b.speed[0], b.altitude[0]) + gs(b.speed[1], b.altitude[1])) / 2.0) +
                      1.0 * b.segmentLength[1] /
                          ((gs(b.speed[1], b.altitude[1]) + gs(b.speed[1], b.altitude[2])) / 2.0);
  PathClock clock(b, last, isa);
  EXPECT_EQ(Bits(clock.Start(end, &west)), Bits(want));
  EXPECT_EQ(clock.Altitude(), b.altitude[2]);
}

TEST(PathClockTest, KeptValuesGiveTheTimesOfAClockThatKeptNothing) {
  int32_t last = 0;
  const DescentPathBuffer path = SamplePath(last);
  const RouteLeg west = WindyLeg(4.71f, 40, 250), north = WindyLeg(0.1f, 90, 330), calm{};
  RouteLeg reused = west;  // changed in place between stretches below
  // Each case: the stretches, and what is done to `reused` before each.
  struct Case {
    const char* name;
    std::vector<Stretch> stretches;
    std::vector<std::function<void()>> before;
  };
  auto none = [] {};
  const Case cases[] = {
      {"no leg", {{2.0, [] { return nullptr; }}, {9.5, [] { return nullptr; }}, {30.0, [] { return nullptr; }}},
       {none, none, none}},
      {"a leg a stretch",
       {{4.0, [&] { return &west; }}, {11.0, [&] { return &north; }}, {25.0, [&] { return &calm; }}},
       {none, none, none}},
      {"one leg, its winds changed in place",
       {{4.0, [&] { return &reused; }}, {4.0, [&] { return &reused; }}, {20.0, [&] { return &reused; }}},
       {[&] { reused = west; }, [&] { reused.winds[1].speed = 120; }, [&] { reused.winds[2].direction = 10; }}},
      {"one leg, its course changed in place",
       {{3.0, [&] { return &reused; }}, {12.0, [&] { return &reused; }}, {33.0, [&] { return &reused; }}},
       {[&] { reused = west; }, [&] { reused.course = 1.2f; }, [&] { reused = north; }}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The walk on a used clock (it first walked the whole path with other
    // legs), and each stretch on a fresh clock placed where it starts.
    PathClock used(path, last, 10.0);
    Walk(used, {{1.0, [&] { return &north; }}, {31.0, [&] { return &west; }}});
    std::vector<double> got;
    for (size_t i = 0; i < c.stretches.size(); ++i) {
      c.before[i]();
      got.push_back(i == 0 ? used.Start(c.stretches[0].to, c.stretches[0].leg())
                           : used.Advance(c.stretches[i].to, c.stretches[i].leg()));
      // A clock that kept nothing: placed at the stretch's start with any leg
      // (the place alone counts), then the stretch with its leg.
      PathClock fresh(path, last, 10.0);
      double want = 0.0;
      if (i == 0) {
        want = fresh.Start(c.stretches[0].to, c.stretches[0].leg());
      } else {
        fresh.Start(c.stretches[i - 1].to, nullptr);
        want = fresh.Advance(c.stretches[i].to, c.stretches[i].leg());
      }
      EXPECT_EQ(Bits(got.back()), Bits(want)) << "stretch " << i;
      EXPECT_EQ(Bits(used.Altitude()), Bits(fresh.Altitude()));
    }
  }
}

}  // namespace
