// A route change made active by EXEC reaches the guidance whenever the keys
// fall between its 500 ms ticks. In the descent the crew types a new altitude
// for the AT fix the path is built to and presses EXEC: the path is built
// again to the new altitude, and VNAV's published target follows, whether the
// modification and its EXEC both fall between two ticks or a tick sees the
// route modified in between.
#include <gtest/gtest.h>

#include <string>

#include "common/fmc/fmc_state_enums.h"
#include "common/systems/systems_record.h"
#include "fmcore/cdu/function_key_codes.h"
#include "fmcore/cdu/keypad_keys.h"
#include "crew_key_presses.h"
#include "flight_fixture.h"

namespace flight {
namespace {

constexpr uint64_t kGuidancePeriodMs = 500;
constexpr int32_t kFirstAltitudeFt = 4000;
constexpr int32_t kNewAltitudeFt = 5000;

struct ExecTiming {
  const char* name;
  uint64_t afterTickMs;  // from a guidance tick to the line select key that makes the change
  uint64_t execAfterMs;  // from that key to EXEC
  bool tickSeesModification;
};

class ExecTimingFlightTest : public ::testing::TestWithParam<ExecTiming>, protected CrewKeyPresses {
 protected:
  ExecTimingFlightTest() : CrewKeyPresses(h) {}

  // Flies on until a guidance tick has just run (the predictions tick counter
  // moves each tick once VNAV has a phase).
  void FlyToJustAfterTick() {
    const int32_t before = h.Fmc().guidance.predictionTicks;
    for (int ms = 0; ms < 2 * static_cast<int>(kGuidancePeriodMs) && h.Fmc().guidance.predictionTicks == before;
         ms += 5)
      h.Fly(5);
    ASSERT_NE(h.Fmc().guidance.predictionTicks, before) << "no guidance tick";
  }

  FlightHarness h;
  HarnessRoutes routes{h.Fmc()};
};

TEST_P(ExecTimingFlightTest, AnAltitudeTypedOnLegsInTheDescentReachesThePath) {
  const ExecTiming timing = GetParam();
  AirStart s;
  s.altitudeFt = 9000.0;
  s.trueHeadingDeg = 180.0;
  h.StartInAir(s);
  ASSERT_TRUE(routes.EnterOrigin("KSEA")) << h.Scratchpad();
  ASSERT_TRUE(routes.EnterDestination("KPDX")) << h.Scratchpad();
  ASSERT_NE(routes.AppendWaypointAlong("EXA", s.lat, s.lon, 180.0, 6.0), nullptr);
  ASSERT_NE(routes.AppendWaypointAlong("EXB", s.lat, s.lon, 180.0, 16.0), nullptr);
  ASSERT_NE(routes.AppendWaypointAlong("EXC", s.lat, s.lon, 180.0, 26.0), nullptr);
  ASSERT_TRUE(routes.ActivateAndExecute());
  PerfRecord& p = LightLoad(h, 9000);
  h.ArmLnav();

  // The crew's AT constraint at EXB, leg 2 on LEGS: the path is built down to
  // it and the descent begins within a minute or two, EXB close ahead.
  Function(FK_LEGS);
  Type("4000");
  LineSelect(2, true);
  Function(FK_EXEC);
  ASSERT_EQ(h.Scratchpad(), "");
  ASSERT_TRUE(h.FlyUntil([&] { return h.State().vnavPhase == VNAV_DESCENT; }, 180.0));
  h.FlySeconds(11.0);  // a periodic predictions run in the descent
  ASSERT_EQ(h.Systems().constraintAltitude, kFirstAltitudeFt);
  ASSERT_EQ(h.Leg1(), "EXA");

  // The new altitude typed, then the change and its EXEC timed from a tick.
  Type("5000");
  FlyToJustAfterTick();
  h.Fly(timing.afterTickMs);
  LineSelect(2, true);
  ASSERT_EQ(h.State().activeRouteState, RTE1_MODIFIED);
  h.Fly(timing.execAfterMs - kKeySpacingMs);
  Function(FK_EXEC);
  ASSERT_EQ(h.State().activeRouteState, RTE1_ACTIVE);
  // Whether a tick ran while the route was modified: the case's own timing.
  ASSERT_EQ(h.Fmc().guidance.lastRouteState == RTE1_MODIFIED, timing.tickSeesModification);

  // The next tick takes the change: the path's target is the new altitude.
  h.Fly(kGuidancePeriodMs);
  EXPECT_EQ(h.Systems().constraintAltitude, kNewAltitudeFt);
  EXPECT_EQ(p.descentConstraintAltitude, kNewAltitudeFt);
  EXPECT_EQ(std::string(p.descentConstraintFix), "EXB");
  // And it stays taken: the next periodic runs keep it.
  h.FlySeconds(21.0);
  EXPECT_EQ(h.Systems().constraintAltitude, kNewAltitudeFt);
}

INSTANTIATE_TEST_SUITE_P(Timings, ExecTimingFlightTest,
                         ::testing::Values(ExecTiming{"BothBetweenTwoTicks", 50, 100, false},
                                           ExecTiming{"ATickWhileModified", 350, 300, true}),
                         [](const ::testing::TestParamInfo<ExecTiming>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flight
