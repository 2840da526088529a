// Takeoff reference speeds as the main tick fills them, by keys on the sample
// world: RTE 1 active from KSEA 16L, a gross weight on PERF INIT, the OAT from the
// simulator and the takeoff flaps.
#include <gtest/gtest.h>

#include "cdu_harness.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/sim/sim_tokens.h"
#include "fmcore/state/cdu_page_ids.h"

namespace {

class TakeoffSpeedsTest : public ::testing::Test {
 protected:
  TakeoffSpeedsTest() : cdu(CduWorld::kSample) {}

  void SetUp() override {
    cdu.SetToken(simtoken::kOutsideAirTemperature, 15);
    // 100.0 thousand lb in the tanks, so that 300 leaves a zero fuel weight of 200.
    cdu.LoadFuel();
    cdu.Tick(3);
    cdu.Press("RTE");
    cdu.Enter("SEAPDX3", "3R");
    cdu.Press("6R");
    cdu.Press("EXEC");
    ASSERT_EQ(cdu.State().activeRouteState, RTE1_ACTIVE) << cdu.Screen();
    cdu.Press("INIT_REF");
    ASSERT_EQ(cdu.PageId(), PAGE_PERF_INIT) << cdu.Screen();
    cdu.Enter("300", "1L");
    ASSERT_EQ(cdu.PerfAct().grossWeight, 300.0f) << cdu.Screen();
    ASSERT_NE(cdu.PerfAct().zfw, 0.0f);
    ASSERT_EQ(cdu.PerfAct().oat, 15);
    ASSERT_STREQ(cdu.PerfAct().takeoffRunway, "16L");
  }

  struct Speeds {
    int32_t ref[3], set[3];
  };
  Speeds Read() {
    const PerfRecord& p = cdu.PerfAct();
    return Speeds{{p.refV1, p.refVr, p.refV2}, {p.v1, p.vr, p.v2}};
  }

  CduHarness cdu;
};

TEST_F(TakeoffSpeedsTest, FlapsSetOnTheGroundGiveTheReferenceSpeedsAndFillTheEmptyOnes) {
  cdu.PerfAct().vr = 145;  // a speed the crew set stays
  cdu.PerfAct().takeoffFlaps = 5;
  cdu.Tick();
  const Speeds s = Read();
  EXPECT_EQ(s.ref[0], 132);
  EXPECT_EQ(s.ref[1], 140);
  EXPECT_EQ(s.ref[2], 148);
  EXPECT_EQ(s.set[0], 132);
  EXPECT_EQ(s.set[1], 145);
  EXPECT_EQ(s.set[2], 148);
}

TEST_F(TakeoffSpeedsTest, NoSpeedsAirborneWithoutFlapsOrOnceSet) {
  struct Case {
    const char* how;
    double onGround;
    int32_t flaps;
    int32_t refV1;
  };
  for (const Case& c : {Case{"airborne", 0, 5, 0}, Case{"no flaps", 1, 0, 0}, Case{"already set", 1, 5, 120}}) {
    SCOPED_TRACE(c.how);
    cdu.SetToken(simtoken::kOnGround, c.onGround);
    PerfRecord& p = cdu.PerfAct();
    p.takeoffFlaps = c.flaps;
    p.refV1 = c.refV1;
    p.refVr = p.refV2 = p.v1 = p.vr = p.v2 = 0;
    cdu.Tick(3);
    const Speeds s = Read();
    EXPECT_EQ(s.ref[0], c.refV1);
    EXPECT_EQ(s.ref[1] + s.ref[2] + s.set[0] + s.set[1] + s.set[2], 0);
  }
}

}  // namespace
