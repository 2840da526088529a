/*
 * Reads the RTE DATA page as screen text in three states: before predictions, with predictions
 * while VNAV has a phase, and with a modification pending. Every test starts from the page that
 * SetUp opens by key 6R on LEGS. Tests that write module state directly rebuild the page before
 * reading it.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/fmc/fmc_state_enums.h"
#include "fmcore/cdu/page_rebuild.h"
#include "legs_fixture.h"

namespace {

// RTE DATA of the active RTE 1 (SEA, OLM, BTG), opened from LEGS 6R.
class RteData : public LegsTest {
 protected:
  void SetUp() override {
    LegsTest::SetUp();
    Lsk(6, true);
    ASSERT_EQ(M().PageId, PAGE_RTE_DATA);
  }
};

TEST_F(RteData, BeforePredictionsEachLineShowsTheNameAndTheWindPrompt) {
  EXPECT_EQ(Row(0), "ACT RTE 1 DATA | 1/1    ");
  EXPECT_EQ(Row(1), "ETA | WPT | FUEL | WIND");
  // Leg k occupies screen row 2k, so the three legs stand on rows 2, 4 and 6.
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(Cell(2 * k, 4), "  >  ") << k;
  EXPECT_EQ(Cell(2, 1), "  SEA");
  EXPECT_EQ(Cell(4, 1), "  OLM");
  EXPECT_EQ(Cell(6, 1), "  BTG");
  EXPECT_EQ(Cell(2, 0), "");
  EXPECT_EQ(Row(8), "");
  EXPECT_EQ(Row(12), "LEGS > ");
  Lsk(6, true);
  EXPECT_EQ(M().PageId, PAGE_LEGS);
}

TEST_F(RteData, PredictionsReadAsTimeAndFuelOnceVnavRuns) {
  RouteLeg& olm = Leg(2);
  // 13.9958 hours is 13:59.75, which the page rounds to 1400.
  olm.predictedTime = 13.9958f;
  olm.predictedFuel = 50.0f;
  olm.enteredWindCount = 1;
  S().vnavPhase = VNAV_CLIMB;
  RebuildCduPage(M());
  EXPECT_EQ(Cell(4, 0), "1400 z");
  EXPECT_EQ(Cell(4, 3), "50.0");
  EXPECT_EQ(Cell(4, 4), " W>  ");
  // Only the display changes unit: 50.0 times 0.4536 is 22.68, shown as 22.7.
  M().fuelInputs.weightInKg = 1;
  RebuildCduPage(M());
  EXPECT_EQ(Cell(4, 3), "22.7");
  M().fuelInputs.weightInKg = 0;
  // The leg keeps its predicted values; without a VNAV phase the page leaves them out.
  S().vnavPhase = VNAV_PHASE_NONE;
  RebuildCduPage(M());
  EXPECT_EQ(Cell(4, 0), "");
  EXPECT_EQ(Cell(4, 3), "");
}

TEST_F(RteData, AModifiedRouteReadsModWithEraseThatRestoresIt) {
  Show(PAGE_LEGS);
  Enter("JAWBN", 2);
  Lsk(6, true);
  ASSERT_EQ(M().PageId, PAGE_RTE_DATA);
  EXPECT_EQ(Row(0), "MOD RTE 1 DATA | 1/2    ");
  EXPECT_EQ(Row(6), " - - ROUTE DISCONTINUITY - - ");
  EXPECT_EQ(Row(12), " < ERASE | LEGS > ");
  // ERASE drops the inserted fix together with its discontinuity, and the title returns to ACT.
  Lsk(6, false);
  EXPECT_EQ(Names(), "SEA OLM BTG");
  EXPECT_EQ(Row(0), "ACT RTE 1 DATA | 1/1    ");
}

}  // namespace
