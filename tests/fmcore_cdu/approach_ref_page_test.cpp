// APPROACH REF by keys on the sample world (SEAPDX3 active: KSEA 16L to KPDX
// with the runway leg RW10R, GR WT 300.0): the runway of interest, the VREFs
// from the FMC or the entered weight, the 30 s weight timer and FLAP/SPD.
#include <gtest/gtest.h>

#include "cdu_harness.h"
#include "common/fmc/approach_ref_record.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/sim/sim_tokens.h"
#include "fmcore/state/cdu_page_ids.h"
#include "host/win/host.h"

namespace {

class ApproachRefPageTest : public ::testing::Test {
 protected:
  ApproachRefPageTest() : cdu(CduWorld::kSample) {}

  void SetUp() override {
    // The IRS report the simulator's position, so the FMC position is the aircraft's.
    cdu.Peer().SetSimulatorVariables(
        [this](int32_t token) { return cdu.Sim().Token(static_cast<GAUGE_TOKEN>(token)); });
    cdu.Peer().Tick(100);
    cdu.SetToken(simtoken::kOutsideAirTemperature, 15);
    cdu.LoadFuel();
    cdu.Tick(3);
    cdu.Press("RTE");
    cdu.Enter("SEAPDX3", "3R");
    cdu.Press("6R");
    cdu.Press("EXEC");
    ASSERT_EQ(cdu.State().activeRouteState, RTE1_ACTIVE) << cdu.Screen();
    cdu.Press("INIT_REF");
    cdu.Enter("300", "1L");
    cdu.Press("6L");  // INIT/REF INDEX
    cdu.Press("5L");  // APPROACH
    ASSERT_EQ(cdu.PageId(), PAGE_APPROACH_REF) << cdu.Screen();
    cdu.Tick();
  }

  ApproachRefRecord& Record() { return *cdu.Block().fmcPointers()->approachRef; }
  void Clear() {
    for (int i = 0; i < 30 && !cdu.Scratchpad().empty(); ++i) cdu.Press("CLR");
  }
  void ExpectVrefs(const char* v20, const char* v25, const char* v30) {
    EXPECT_EQ(cdu.Cell(2, 4), v20) << cdu.Screen();
    EXPECT_EQ(cdu.Cell(4, 4), v25);
    EXPECT_EQ(cdu.Cell(6, 4), v30);
  }

  CduHarness cdu;
};

TEST_F(ApproachRefPageTest, OnTheGroundTheOriginRunwayAndTheVrefsOfTheFmcWeight) {
  EXPECT_EQ(cdu.Cell(0, 2), "APPROACH REF") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(2, 0), "  300.0");
  ExpectVrefs("149KT   ", "144KT   ", "140KT   ");
  EXPECT_EQ(cdu.Cell(7, 0), "  KSEA");
  EXPECT_EQ(cdu.Cell(8, 0), " 11901FT3627M");
  EXPECT_EQ(cdu.Cell(9, 0), "  ILS16L");
  EXPECT_EQ(cdu.Cell(10, 0), " 110.30");
  EXPECT_EQ(cdu.Cell(10, 4), "160\xB0  ");
  EXPECT_EQ(cdu.Cell(8, 4), "- - /- - -  ");
  EXPECT_EQ(Record().vref20, 149) << "the attitude display reads the record";
}

TEST_F(ApproachRefPageTest, AnEnteredWeightHoldsThirtySecondsThenTheFmcWeightReturns) {
  cdu.Enter("30/135", "4R");
  cdu.Enter("250.0", "1L");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(2, 0), "  250.0") << cdu.Screen();
  ExpectVrefs("137KT   ", "132KT   ", "127KT   ");
  EXPECT_EQ(Record().weightEntered, 1);
  cdu.AdvanceMs(20000);
  cdu.Enter("260.0", "1L");  // a new entry restarts the 30 s
  cdu.AdvanceMs(20000);
  EXPECT_EQ(cdu.Cell(2, 0), "  260.0") << cdu.Screen();
  cdu.AdvanceMs(11000);
  EXPECT_EQ(cdu.Cell(2, 0), "  300.0") << cdu.Screen();
  ExpectVrefs("149KT   ", "144KT   ", "140KT   ");
  EXPECT_EQ(Record().weightEntered, 0);
  EXPECT_EQ(cdu.Cell(8, 4), "30\xB0/135KT  ") << "FLAP/SPD stays";

  for (const char* refused : {"178.9", "410", "ABC"}) {
    cdu.Enter(refused, "1L");
    EXPECT_EQ(cdu.Scratchpad(), "INVALID ENTRY") << refused;
    Clear();
  }
}

TEST_F(ApproachRefPageTest, FlapSpeedEntriesAndCopyDowns) {
  cdu.Enter("30/135", "4R");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(8, 4), "30\xB0/135KT  ") << cdu.Screen();
  for (const char* refused : {"3/135", "30/251", "10/135", "30/099", "30135"}) {
    cdu.Enter(refused, "4R");
    EXPECT_EQ(cdu.Scratchpad(), "INVALID ENTRY") << refused;
    Clear();
  }
  cdu.Enter("5/135", "4R");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(8, 4), " 5\xB0/135KT  ") << cdu.Screen();
  cdu.Press("DEL");
  cdu.Press("4R");
  EXPECT_EQ(Record().vref, 400);
  EXPECT_EQ(Record().selectedFlaps, 5) << "DELETE keeps the flaps";
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(8, 4), "- - /- - -  ");
  cdu.Press("1R");
  EXPECT_EQ(cdu.Scratchpad(), "20/149");
  cdu.Press("4R");
  Clear();
  cdu.Press("4R");
  EXPECT_EQ(cdu.Scratchpad(), "20/149") << "FLAP/SPD copy-down";
}

TEST_F(ApproachRefPageTest, PastHalfTheRouteTheDestinationRunway) {
  cdu.Press("6L");
  cdu.SetPosition(45.7, -122.6);
  cdu.SetToken(simtoken::kOnGround, 0);
  cdu.Peer().Tick(100);
  cdu.Tick(3);
  cdu.Press("INIT_REF");
  ASSERT_EQ(cdu.PageId(), PAGE_APPROACH_REF) << cdu.Screen();
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(7, 0), "  KPDX") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(8, 0), " 11000FT3353M");
  EXPECT_EQ(cdu.Cell(10, 0), " 111.30");
  EXPECT_EQ(cdu.Cell(10, 4), "080\xB0  ");
}

// Fault pinned: the module end left the approach weight timer running, so it
// fired into a module that was no longer there.
TEST_F(ApproachRefPageTest, UnloadingWithinThirtySecondsLeavesNoTimer) {
  const size_t before = host::LiveTimerCount();
  cdu.Enter("250.0", "1L");
  cdu.Tick();
  ASSERT_EQ(host::LiveTimerCount(), before + 1);
  ASSERT_TRUE(cdu.Sim().UnloadModule("fmcore"));
  EXPECT_EQ(host::LiveTimerCount(), 0u);
  cdu.AdvanceMs(31000);  // nothing fires into the unloaded module
}

}  // namespace
