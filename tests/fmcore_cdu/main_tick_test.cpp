// The main tick's gates and timers: nothing before the simulator has a position
// or acsys its air data, the reset after 30 s without power, the clear 60 s after
// the engines stopped on the ground, and the page rebuilt every 100 ms while the
// update flag is set.
#include <gtest/gtest.h>

#include <cstring>

#include "cdu_harness.h"
#include "common/sim/sim_tokens.h"
#include "fmcore/state/cdu_page_ids.h"

namespace {

class MainTickTest : public ::testing::Test {
 protected:
  // A page, a typed text and a performance entry that a reset or clear removes.
  void EnterSomething() {
    cdu.Press("1L");  // IDENT
    cdu.Type("ABC");
    cdu.PerfAct().costIndex = 80;
  }
  CduHarness cdu;
};

TEST_F(MainTickTest, NoPositionOrNoAirDataChangesNothing) {
  for (int gate = 0; gate < 2; ++gate) {
    if (gate == 0) cdu.SetPosition(0.0, 0.0);
    else cdu.Block().systems()->airData = nullptr;
    cdu.Click("1L");
    cdu.Click("A");
    std::strcpy(cdu.Block().cduScreen()->cells[5][1].text, "STALE");
    cdu.Tick(20);
    EXPECT_EQ(cdu.PageId(), PAGE_MENU);
    EXPECT_EQ(cdu.Scratchpad(), "");
    EXPECT_EQ(*cdu.Input().lineSelect[1], 1);  // 1L still pending
    if (gate == 0) {
      EXPECT_EQ(cdu.Cell(5, 1), "STALE");  // no rebuild either
    }
    cdu.SetPosition(47.45, -122.31);
    cdu.Block().systems()->airData = &cdu.AirData();
    cdu.Tick();
    EXPECT_EQ(cdu.PageId(), PAGE_IDENT) << "gate " << gate;
    cdu.Press("MENU");
    cdu.Press("CLR");
  }
}

TEST_F(MainTickTest, PowerLossResetsOnceAfterThirtySeconds) {
  for (int unit = 0; unit < 3; ++unit) cdu.Peer().SetIrsPosition(unit, 47.5, -122.25);
  EnterSomething();
  ASSERT_DOUBLE_EQ(cdu.State().lastPosLat, 47.5);
  cdu.Peer().SetPower(0);
  cdu.Tick(300);  // the first unpowered tick starts the timer: 29.9 s later
  EXPECT_EQ(cdu.PageId(), PAGE_IDENT);
  EXPECT_EQ(cdu.PerfAct().costIndex, 80);
  cdu.Tick();
  EXPECT_EQ(cdu.PageId(), PAGE_MENU);
  EXPECT_EQ(cdu.PerfAct().costIndex, 10000);
  EXPECT_EQ(cdu.Scratchpad(), "");
  EXPECT_DOUBLE_EQ(cdu.State().lastPosLat, 47.5);
  EXPECT_DOUBLE_EQ(cdu.State().lastPosLon, -122.25);
  cdu.PerfAct().costIndex = 81;
  cdu.Tick(400);  // once only
  EXPECT_EQ(cdu.PerfAct().costIndex, 81);
}

TEST_F(MainTickTest, PowerBackBeforeThirtySecondsKeepsEverything) {
  EnterSomething();
  cdu.Peer().SetPower(0);
  cdu.Tick(299);
  cdu.Peer().SetPower(2);
  cdu.Tick();
  cdu.Peer().SetPower(0);
  cdu.Tick(299);
  EXPECT_EQ(cdu.PerfAct().costIndex, 80);
  EXPECT_EQ(cdu.Scratchpad(), "ABC");
}

TEST_F(MainTickTest, FmcFailureActsAsPowerLossAndDropsAPendingFunctionKey) {
  cdu.Block().autoflight()->fmcFailure = 2;
  cdu.Click("NAV_RAD");
  cdu.Tick();
  EXPECT_EQ(*cdu.Input().functionKey, 0);
  EXPECT_EQ(cdu.PageId(), PAGE_MENU);
  cdu.Block().autoflight()->fmcFailure = 0;
  cdu.Tick();
  EXPECT_EQ(cdu.PageId(), PAGE_MENU);
}

TEST_F(MainTickTest, EnginesStoppedOnTheGroundClearTheFmcAfterSixtySeconds) {
  EnterSomething();
  cdu.SetToken(simtoken::kEngine1Activity, 1.0);
  cdu.SetToken(simtoken::kEngine2Activity, 1.0);
  cdu.Tick(5);
  cdu.SetToken(simtoken::kEngine1Activity, 0.0);
  cdu.SetToken(simtoken::kEngine2Activity, 0.0);
  cdu.Tick(600);
  EXPECT_EQ(cdu.PerfAct().costIndex, 80);
  cdu.Tick(2);
  EXPECT_EQ(cdu.PageId(), PAGE_RTE);
  EXPECT_EQ(cdu.PerfAct().costIndex, 10000);
  EXPECT_EQ(cdu.State().engineRan[0], 0);
  cdu.Press("MENU");
  cdu.PerfAct().costIndex = 90;
  cdu.Tick(700);  // waits for the engines to run again
  EXPECT_EQ(cdu.PageId(), PAGE_MENU);
  EXPECT_EQ(cdu.PerfAct().costIndex, 90);
}

TEST_F(MainTickTest, ColdAndDarkOrAirborneNeverClears) {
  EnterSomething();
  cdu.Tick(700);
  EXPECT_EQ(cdu.PerfAct().costIndex, 80);
  cdu.SetToken(simtoken::kEngine1Activity, 1.0);
  cdu.Tick();
  cdu.SetToken(simtoken::kEngine1Activity, 0.0);
  cdu.SetToken(simtoken::kOnGround, 0.0);  // airborne
  cdu.Tick(700);
  EXPECT_EQ(cdu.PerfAct().costIndex, 80);
  EXPECT_EQ(cdu.PageId(), PAGE_IDENT);
}

TEST_F(MainTickTest, PageIsRebuiltEveryTickWhileTheFlagIsSet) {
  ASSERT_EQ(cdu.UpdateFlag(), 1);
  std::strcpy(cdu.Block().cduScreen()->cells[5][1].text, "STALE");
  cdu.AdvanceMs(100);
  EXPECT_EQ(cdu.Cell(5, 1), "");
  EXPECT_EQ(cdu.UpdateFlag(), 1);  // the page tick leaves it set

  *cdu.Block().cduUpdateFlag() = 0;
  std::strcpy(cdu.Block().cduScreen()->cells[5][1].text, "STALE");
  cdu.Tick(5);
  EXPECT_EQ(cdu.Cell(5, 1), "STALE");
  cdu.Press("1L");  // a key sets it again
  EXPECT_EQ(cdu.UpdateFlag(), 1);
  EXPECT_EQ(cdu.Cell(5, 1), "");
}

TEST_F(MainTickTest, McpAltitudeAboveCruiseIsOfferedInTheScratchpad) {
  // VNAV climbing as the guidance would say; the guidance itself is held (slew),
  // since without a route it would report VNAV unavailable.
  cdu.Block().systems()->slewActive = 1;
  cdu.Block().systems()->vnavPhaseCode = VNAV_CODE_CLIMB;
  cdu.PerfAct().cruiseAltitude = 31000;
  cdu.Block().autoflight()->selectedAltitude = 25000;
  cdu.Tick(60);  // the first check notes the altitude
  cdu.Type("AB");
  cdu.Block().autoflight()->selectedAltitude = 35000;
  cdu.Tick(53);
  EXPECT_EQ(cdu.Scratchpad(), "35000");
  EXPECT_EQ(cdu.ScratchpadLength(), 5);
}

TEST_F(MainTickTest, EnterIrsPositionOnceWhileAligningOnTheGround) {
  cdu.Peer().SetIrsMode(1, 4);
  cdu.Tick();
  EXPECT_EQ(cdu.Scratchpad(), "ENTER IRS POSITION");
  cdu.Press("CLR");
  cdu.Tick(10);
  EXPECT_EQ(cdu.Scratchpad(), "");
  cdu.Peer().SetIrsMode(1, 5);
  cdu.Tick();
  EXPECT_DOUBLE_EQ(cdu.State().setIrsLat, 200.0);
}

TEST_F(MainTickTest, UtcAndMagneticVariationFromTheSimulator) {
  cdu.SetToken(simtoken::kUtcDay, 2);
  cdu.SetToken(simtoken::kUtcHour, 7);
  cdu.SetToken(simtoken::kUtcMinute, 30);
  cdu.SetToken(simtoken::kUtcSecond, 45);
  cdu.SetToken(simtoken::kMagneticVariation, 340);
  cdu.Tick();
  const FmcStateRecord& s = cdu.State();
  EXPECT_NEAR(s.utcHours, 48 + 7.5 + 45.0 / 3600, 1e-9);
  EXPECT_STREQ(s.utcHourText, "07");
  EXPECT_STREQ(s.utcMinuteText, "30");
  EXPECT_STREQ(s.utcSecondTenText, "4");
  EXPECT_FLOAT_EQ(s.magneticVariation, -20.0f);
  cdu.SetToken(simtoken::kUtcHour, 1234);  // a bad value stays within its field
  cdu.Tick();
  EXPECT_EQ(std::strlen(s.utcHourText), 2u);
}

}  // namespace
