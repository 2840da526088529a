// The vertical deviation VNAV publishes across the EXEC of a route change in
// the descent. The crew, descending on the path to EXB 4000, goes direct to
// EXC and types 3000 there: the path is built again to the new end of descent.
// From the first tick that flies the new route the deviation is read against
// the path built for it. Fault: that tick read the path of the route before
// (its end of descent, EXB, no longer on the route) and published +5000 ft or
// more for one tick, the next tick the deviation of the new path (generated
// flights 22 and 168: +15244 ft, then -5512 ft).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/fmc/fmc_state_enums.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/systems_record.h"
#include "crew_key_presses.h"
#include "flight_fixture.h"
#include "fmcore/cdu/function_key_codes.h"

namespace flight {
// Named: the flight tests are built as one unit.
namespace exec_deviation {

constexpr double kCourse = 180.0;
constexpr int32_t kMcpAltitudeFt = 2000;
constexpr uint64_t kGuidancePeriodMs = 500;
// Between two guidance ticks (500 ms) the aircraft climbs or descends a few
// tens of feet at the most (4000 ft/min is 33 ft), and the path under it moves
// no more (a 3-degree path at 300 kt comes down 13 ft): 100 ft between two
// readings is more than either can give.
constexpr int32_t kTickToTickFt = 100;

class ExecDeviationFlightTest : public ::testing::Test, protected CrewKeyPresses {
 protected:
  ExecDeviationFlightTest() : CrewKeyPresses(h) {}

  FlightHarness h;
  HarnessRoutes routes{h.Fmc()};
};

TEST_F(ExecDeviationFlightTest, TheDeviationAfterExecIsTheNewPathsFromTheFirstTick) {
  AirStart s;
  s.altitudeFt = 9000.0;
  s.trueHeadingDeg = kCourse;
  h.StartInAir(s);
  ASSERT_TRUE(routes.EnterOrigin("KSEA")) << h.Scratchpad();
  ASSERT_TRUE(routes.EnterDestination("KPDX")) << h.Scratchpad();
  ASSERT_NE(routes.AppendWaypointAlong("EXA", s.lat, s.lon, kCourse, 6.0), nullptr);
  ASSERT_NE(routes.AppendWaypointAlong("EXB", s.lat, s.lon, kCourse, 16.0), nullptr);
  ASSERT_NE(routes.AppendWaypointAlong("EXC", s.lat, s.lon, kCourse, 40.0), nullptr);
  ASSERT_TRUE(routes.ActivateAndExecute());
  LightLoad(h, 9000);
  h.Run("mcp altitude " + std::to_string(kMcpAltitudeFt));
  h.ArmLnav();
  h.Run("mcp vnav");
  Function(FK_LEGS);
  Type("4000");
  LineSelect(2, true);
  Function(FK_EXEC);
  ASSERT_EQ(h.Scratchpad(), "");
  ASSERT_TRUE(h.FlyUntil([&] { return h.State().vnavPhase == VNAV_DESCENT; }, 180.0));
  ASSERT_TRUE(h.FlyUntil([&] { return h.Autoflight().pitchMode == PITCH_MODE_VNAV; }, 30.0));
  ASSERT_TRUE(h.FlyUntil([&] { return h.Leg1() == "EXB"; }, 180.0));
  h.FlySeconds(10.0);
  ASSERT_EQ(std::string(h.Fmc().perfAct.endOfDescentFix), "EXB");

  // DIRECT TO EXC, 3000 typed at EXC, EXEC.
  Function(FK_LEGS);
  LineSelect(2, false);
  ASSERT_EQ(h.Scratchpad(), "EXC");
  LineSelect(1, false);
  Type("3000");
  LineSelect(1, true);
  Function(FK_EXEC);
  ASSERT_EQ(h.Scratchpad(), "");
  ASSERT_EQ(h.Leg1(), "EXC");

  std::vector<int32_t> read;
  for (int i = 0; i < 20; ++i) {
    h.Fly(kGuidancePeriodMs);
    read.push_back(h.Systems().verticalDeviation);
  }
  EXPECT_EQ(std::string(h.Fmc().perfAct.endOfDescentFix), "EXC");
  for (size_t i = 1; i < read.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LE(std::abs(read[i] - read[i - 1]), kTickToTickFt) << read[i - 1] << " then " << read[i];
  }
}

}  // namespace exec_deviation
}  // namespace flight
