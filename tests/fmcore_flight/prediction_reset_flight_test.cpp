// Which predictions runs start afresh (a reset run: the remembered descent
// constraint and the INSUFFICIENT FUEL latch let go, so that the message shows
// again while the fuel is short): the run asked for by the
// systems module's recalculation request, and the run after EXEC of a
// modification of the active route. The ordinary 10-s runs and the run a
// modification starts keep them.
#include <gtest/gtest.h>

#include <cstring>

#include "common/fmc/fmc_state_enums.h"
#include "common/systems/systems_record.h"
#include "flight_fixture.h"

namespace flight {
namespace {

constexpr int32_t kNoRunYet = 12345;  // an E/D altitude no predictions run leaves

class PredictionResetFlightTest : public ::testing::Test {
 protected:
  void Period() { h.Fly(500); }
  // The crew's CLR of a message shown, and nothing typed.
  void ClearScratchpad() {
    std::memset(h.Fmc().Scratchpad, 0, sizeof h.Fmc().Scratchpad);
    std::memset(h.Fmc().savedScratchpad, 0, sizeof h.Fmc().savedScratchpad);
    h.Fmc().scratchpadLength = 0;
    h.State().messageShown = 0;
  }
  // Marks the ACT record and clears the scratchpad; flies until the next run
  // (at most 25 periods); true when that run was a reset run: with too little
  // fuel on board it posts INSUFFICIENT FUEL again.
  bool NextRunResets() {
    h.Fmc().perfAct.endOfDescentAltitude = kNoRunYet;
    ClearScratchpad();
    for (int periods = 0; periods < 25 && h.Fmc().perfAct.endOfDescentAltitude == kNoRunYet; ++periods) Period();
    EXPECT_NE(h.Fmc().perfAct.endOfDescentAltitude, kNoRunYet) << "no run";
    return h.Scratchpad() == "INSUFFICIENT FUEL";
  }

  FlightHarness h;
  HarnessRoutes routes{h.Fmc()};
};

TEST_F(PredictionResetFlightTest, ResetRunsAfterTheRequestAndAfterExec) {
  AirStart s;
  s.trueHeadingDeg = 180.0;
  h.StartInAir(s);
  ASSERT_TRUE(routes.EnterOrigin("KSEA")) << h.Scratchpad();
  ASSERT_TRUE(routes.EnterDestination("KPDX")) << h.Scratchpad();
  ASSERT_TRUE(routes.EnterCompanyRoute("SEAPDX1")) << h.Scratchpad();
  ASSERT_TRUE(routes.ActivateAndExecute());
  PerfRecord& p = LightLoad(h, 25000);
  // The whole load as reserves: the fuel at the destination falls short.
  p.reserves = static_cast<float>(p.fuel);
  h.FlySeconds(1.0);
  ASSERT_EQ(h.State().vnavPhase, VNAV_CLIMB);
  ASSERT_EQ(h.Scratchpad(), "INSUFFICIENT FUEL") << p.destinationFuel;

  EXPECT_FALSE(NextRunResets());
  EXPECT_FALSE(NextRunResets());

  h.Systems().vnavRecalcRequest = 1;
  EXPECT_TRUE(NextRunResets());
  EXPECT_EQ(h.Systems().vnavRecalcRequest, 0);
  EXPECT_FALSE(NextRunResets());

  // HOLD AT the second leg: the modification's run is an ordinary one.
  ASSERT_TRUE(routes.HoldAt(2));
  ASSERT_EQ(h.State().activeRouteState, RTE1_MODIFIED);
  EXPECT_FALSE(NextRunResets());
  ASSERT_TRUE(routes.Execute());
  EXPECT_TRUE(NextRunResets());
  EXPECT_FALSE(NextRunResets());
}

}  // namespace
}  // namespace flight
