// Head- and crosswind on the takeoff runway as the main tick works them out from
// the takeoff wind, on the sample world: RTE 1 active from KSEA 16L (heading 160).
#include <gtest/gtest.h>

#include <cstring>

#include "cdu_harness.h"
#include "common/fmc/fmc_state_enums.h"

namespace {

class RunwayWindTest : public ::testing::Test {
 protected:
  RunwayWindTest() : cdu(CduWorld::kSample) {}

  void SetUp() override {
    cdu.Tick(3);
    cdu.Press("RTE");
    cdu.Enter("SEAPDX3", "3R");
    cdu.Press("6R");
    cdu.Press("EXEC");
    ASSERT_EQ(cdu.State().activeRouteState, RTE1_ACTIVE) << cdu.Screen();
    cdu.Tick();
    ASSERT_STREQ(cdu.PerfAct().takeoffRunway, "16L");
  }

  // The wind as an entry leaves it: components back to none for the tick to fill.
  void SetWind(int32_t direction, int32_t speed) {
    PerfRecord& p = cdu.PerfAct();
    p.windDirection = direction;
    p.windSpeed = speed;
    p.headwind = p.crosswind = 400;
  }

  CduHarness cdu;
};

TEST_F(RunwayWindTest, ComponentsAgainstTheRunwayHeading) {
  struct Case {
    int32_t direction, speed, headwind, crosswind;
  };
  for (const Case& c : {Case{270, 10, -3, 9}, Case{160, 20, 20, 0}, Case{70, 10, 0, -10}, Case{340, 15, -15, 0},
                        Case{190, 30, 26, 15}}) {
    SCOPED_TRACE(c.direction);
    SetWind(c.direction, c.speed);
    cdu.Tick();
    EXPECT_EQ(cdu.PerfAct().headwind, c.headwind);
    EXPECT_EQ(cdu.PerfAct().crosswind, c.crosswind);
  }
}

TEST_F(RunwayWindTest, NoComponentsWithoutAWindOrARunwayInTheDatabase) {
  struct Case {
    const char* how;
    int32_t direction, speed;
    const char* runway;
  };
  for (const Case& c : {Case{"no direction", 400, 10, "16L"}, Case{"no speed", 270, 400, "16L"},
                        Case{"runway not at the origin", 270, 10, "36R"}}) {
    SCOPED_TRACE(c.how);
    SetWind(270, 10);
    cdu.Tick();
    ASSERT_EQ(cdu.PerfAct().headwind, -3);  // set before, so the case has something to clear
    SetWind(c.direction, c.speed);
    std::memset(cdu.PerfAct().takeoffRunway, 0, sizeof cdu.PerfAct().takeoffRunway);
    std::memcpy(cdu.PerfAct().takeoffRunway, c.runway, std::strlen(c.runway));
    cdu.Tick();
    EXPECT_EQ(cdu.PerfAct().headwind, 400);
    EXPECT_EQ(cdu.PerfAct().crosswind, 400);
  }
}

TEST_F(RunwayWindTest, EmptyRunwayClearsComponentsAlreadyWorkedOut) {
  SetWind(270, 10);
  cdu.Tick();
  ASSERT_EQ(cdu.PerfAct().crosswind, 9);
  // The route's own runway would be put back by the tick, so leave the route too.
  cdu.State().activeRouteState = 0;
  cdu.Tick(2);
  EXPECT_EQ(cdu.PerfAct().takeoffRunway[0], 0);
  EXPECT_EQ(cdu.PerfAct().headwind, 400);
  EXPECT_EQ(cdu.PerfAct().crosswind, 400);
}

}  // namespace
