// The 500 ms guidance cycle in the running module, tick by tick: what it
// writes for the autopilot with and without an active route, that a slewed or
// unready simulator gets nothing, which scratchpad message it withdraws while
// LNAV is off, and when it starts the route predictions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cdu_harness.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_record.h"
#include "common/sim/sim_tokens.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/fmc_pointer_table.h"
#include "common/systems/systems_record.h"
#include "common/systems/systems_service_record.h"

namespace {

constexpr int32_t kUntouched = 77;
constexpr int32_t kNoRunYet = 12345;  // an E/D altitude no predictions run leaves

class GuidanceTickTest : public ::testing::Test {
 protected:
  GuidanceTickTest() : cdu(CduWorld::kSample) {}

  SystemsRecord& Systems() { return *cdu.Block().systems(); }
  AutoflightRecord& Autoflight() { return *cdu.Block().autoflight(); }
  // One guidance period.
  void Period(int periods = 1) { cdu.AdvanceMs(500ull * static_cast<uint64_t>(periods)); }

  void MarkOutputs() {
    Systems().lnavStatus = kUntouched;
    Systems().lnavValid = kUntouched;
  }
  // Marks the ACT record so that the next predictions run shows.
  void MarkPredictions() { cdu.PerfAct().endOfDescentAltitude = kNoRunYet; }
  bool PredictionsRan() { return cdu.PerfAct().endOfDescentAltitude != kNoRunYet; }

  // The message the guidance posts when LNAV cannot capture, over typed text.
  void ShowInterceptMessage(const char* typed) {
    FmcPointerTable& p = *cdu.Block().fmcPointers();
    std::memset(p.scratchpad, 0, 25);
    std::memset(p.savedScratchpad, 0, 25);
    std::strcpy(p.scratchpad, "NOT ON INTERCEPT HDG");
    std::strcpy(p.savedScratchpad, typed);
    *p.scratchpadLength = static_cast<int32_t>(std::strlen(typed));
    cdu.State().messageShown = 1;
  }

  CduHarness cdu;
};

TEST_F(GuidanceTickTest, WithoutAnActiveRouteLnavHasNoRoute) {
  ASSERT_EQ(cdu.State().activeRouteState, ROUTE_STATE_NONE);
  MarkOutputs();
  Period();
  EXPECT_EQ(Systems().lnavStatus, 4);
  EXPECT_EQ(Systems().lnavValid, 0);
}

// Slewed, or with the systems module not ready, a tick writes nothing at all.
TEST_F(GuidanceTickTest, SlewOrSystemsNotReadyWritesNothing) {
  for (const bool slew : {true, false}) {
    SCOPED_TRACE(slew ? "slew" : "not ready");
    MarkOutputs();
    Systems().slewActive = slew ? 1 : 0;
    cdu.Block().services()->notReady = slew ? 0 : 1;
    Period(3);
    EXPECT_EQ(Systems().lnavStatus, kUntouched);
    EXPECT_EQ(Systems().lnavValid, kUntouched);
    Systems().slewActive = 0;
    cdu.Block().services()->notReady = 0;
    Period();
    EXPECT_EQ(Systems().lnavStatus, 4);
  }
}

// With an active route the cycle steers (status 0); during a modification the
// route flown is the backup.
TEST_F(GuidanceTickTest, AnActiveRouteIsSteered) {
  cdu.Press("RTE");
  cdu.Enter("SEAPDX1", "3R");
  cdu.Press("6R");
  cdu.Press("EXEC");
  ASSERT_EQ(cdu.State().activeRouteState, RTE1_ACTIVE) << cdu.Screen();
  MarkOutputs();
  Period();
  EXPECT_EQ(Systems().lnavStatus, 0);
}

// While LNAV is off the cycle withdraws its own NOT ON INTERCEPT HDG and gives
// back what was typed; any other message stays for the crew to read.
TEST_F(GuidanceTickTest, LnavOffWithdrawsOnlyItsOwnMessage) {
  Autoflight().rollModeArmed = Autoflight().rollMode = ROLL_MODE_NONE;
  ShowInterceptMessage("KSEA");
  Period();
  EXPECT_EQ(cdu.Scratchpad(), "KSEA");
  EXPECT_EQ(cdu.ScratchpadLength(), 4);
  EXPECT_EQ(cdu.State().messageShown, 0);

  // Armed, the message is the guidance's to keep.
  Autoflight().rollModeArmed = ROLL_MODE_LNAV;
  ShowInterceptMessage("KSEA");
  Period(2);
  EXPECT_EQ(cdu.Scratchpad(), "NOT ON INTERCEPT HDG");
  EXPECT_EQ(cdu.State().messageShown, 1);
}

// An entry the CDU refuses while LNAV is off: its message is still shown 10 s on.
TEST_F(GuidanceTickTest, OtherMessagesOutliveLnavOff) {
  Autoflight().rollModeArmed = Autoflight().rollMode = ROLL_MODE_NONE;
  cdu.Press("RTE");
  cdu.Enter("Q", "1L");
  const std::string message = cdu.Scratchpad();
  ASSERT_EQ(cdu.State().messageShown, 1) << message;
  Period(20);
  EXPECT_EQ(cdu.Scratchpad(), message);
  EXPECT_EQ(cdu.State().messageShown, 1);
}

// No predictions while VNAV is unavailable (phase 0): neither without an
// active route nor with one while the cost index is missing. The cost index
// completes the data, the guidance starts the climb and the new phase starts a
// run at once; then every 10 s; a recalculation request waits for the next
// run; a modification of the active route starts one at once.
TEST_F(GuidanceTickTest, PredictionsRunWhenDue) {
  cdu.LoadFuel();
  MarkPredictions();
  Period(30);
  EXPECT_FALSE(PredictionsRan());
  EXPECT_EQ(cdu.State().vnavPhase, VNAV_PHASE_NONE);

  cdu.Press("RTE");
  cdu.Enter("SEAPDX1", "3R");
  cdu.Press("6R");
  cdu.Press("EXEC");
  ASSERT_EQ(cdu.State().activeRouteState, RTE1_ACTIVE);
  cdu.Press("INIT_REF");
  cdu.Enter("300", "1L");
  cdu.Enter("20", "4L");
  cdu.Enter("FL250", "1R");
  ASSERT_EQ(cdu.Scratchpad(), "") << cdu.Screen();
  MarkPredictions();
  Period(30);
  EXPECT_FALSE(PredictionsRan());
  EXPECT_EQ(cdu.State().vnavPhase, VNAV_PHASE_NONE);
  EXPECT_EQ(Systems().pitchSubmode, PITCH_SUBMODE_NONE);

  cdu.Enter("100", "2R");
  Period();
  EXPECT_EQ(cdu.State().vnavPhase, VNAV_CLIMB);
  EXPECT_EQ(cdu.State().vnavPageShown, VNAV_CLIMB);
  EXPECT_EQ(Systems().vnavPhaseCode, VNAV_CODE_CLIMB);
  EXPECT_TRUE(PredictionsRan());

  // Back in step with the 10-s period.
  int periods = 0;
  MarkPredictions();
  while (!PredictionsRan() && periods < 25) {
    Period();
    ++periods;
  }
  ASSERT_TRUE(PredictionsRan());
  MarkPredictions();
  Systems().vnavRecalcRequest = 1;
  Period(19);
  EXPECT_FALSE(PredictionsRan());
  EXPECT_EQ(Systems().vnavRecalcRequest, 1);
  Period();
  EXPECT_TRUE(PredictionsRan());
  EXPECT_EQ(Systems().vnavRecalcRequest, 0);

  // A change of the active route state starts a run at once.
  cdu.Press("LEGS");
  cdu.Press("DEL");
  cdu.Press("2L");
  MarkPredictions();
  Period();
  ASSERT_EQ(cdu.State().activeRouteState, RTE1_MODIFIED) << cdu.Screen();
  EXPECT_TRUE(PredictionsRan());
}

}  // namespace
