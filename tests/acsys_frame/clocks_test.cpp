#include <gtest/gtest.h>

#include "acsys/engines/clocks.h"
#include "common/sim/sim_tokens.h"
#include "common/systems/clock_block.h"
#include "services_fixture.h"

namespace {

class ClocksTest : public ServicesTest {
 protected:
  void SetTime(double day, double hour, double minute, double second) {
    panel_.SetToken(simtoken::kUtcDay, day);
    panel_.SetToken(simtoken::kUtcHour, hour);
    panel_.SetToken(simtoken::kUtcMinute, minute);
    panel_.SetToken(simtoken::kUtcSecond, second);
  }
  ClockBlock& Captain() { return systems_.clocks[0]; }
  ClockBlock& FirstOfficer() { return systems_.clocks[1]; }
};

TEST_F(ClocksTest, TimesOnTheClocksKeepTheirValuesOnceTheDayIsKnown) {
  Captain().etHours = 1.5f;  // from a saved flight
  Captain().etRunning = 1;
  FirstOfficer().chrHours = 0.25f;
  FirstOfficer().chrState = 2;
  SetTime(0, 10, 0, 0);  // not past 13 h: no restore yet
  Tick();
  EXPECT_DOUBLE_EQ(systems_.clockHours, 10.0);
  EXPECT_FLOAT_EQ(Captain().etHours, 10.0f);  // etStart was 0

  Captain().etHours = 1.5f;
  SetTime(1, 2, 30, 0);  // 26.5 h
  Tick();
  EXPECT_FLOAT_EQ(Captain().etStart, 25.0f);
  EXPECT_FLOAT_EQ(Captain().etHours, 1.5f);
  EXPECT_FLOAT_EQ(FirstOfficer().chrStart, 26.25f);
  EXPECT_FLOAT_EQ(FirstOfficer().chrHours, 0.25f);  // held: not counting

  SetTime(1, 3, 0, 0);  // half an hour later, and no second restore
  Captain().etHours = 7.0f;
  Tick();
  EXPECT_FLOAT_EQ(Captain().etHours, 2.0f);
  EXPECT_DOUBLE_EQ(systems_.clockHours, 27.0);
}

TEST_F(ClocksTest, NotKeptWhileTheSystemsModuleIsNotReady) {
  services_.notReady = 1;
  SetTime(0, 14, 0, 0);
  Tick();
  EXPECT_EQ(systems_.clockHours, 0.0);
}

TEST(Chronograph, ButtonCyclesResetRunHeld) {
  ClockBlock c{};
  const struct {
    double now;
    int32_t state;
    float hours, start;
  } presses[] = {{10.0, 1, 0.0f, 10.0f}, {10.5, 2, 0.0f, 10.0f}, {11.0, 0, 0.0f, 10.0f},
                 {12.0, 1, 0.0f, 12.0f}};
  for (const auto& p : presses) {
    acsys::PressChronograph(&c, p.now);
    EXPECT_EQ(c.chrState, p.state) << p.now;
    EXPECT_EQ(c.chrHours, p.hours) << p.now;
    EXPECT_EQ(c.chrStart, p.start) << p.now;
  }
}

TEST(ElapsedTime, RunHoldResumeReset) {
  ClockBlock c{};
  acsys::SetElapsedTime(&c, 5.0, acsys::kElapsedRun);
  EXPECT_EQ(c.etRunning, 1);
  EXPECT_EQ(c.etStart, 5.0f);
  c.etHours = 1.0f;  // as the tick counts it at 6 h
  acsys::SetElapsedTime(&c, 6.0, acsys::kElapsedHold);
  EXPECT_EQ(c.etRunning, 0);
  acsys::SetElapsedTime(&c, 8.0, acsys::kElapsedRun);  // resumes with its hour kept
  EXPECT_EQ(c.etStart, 7.0f);
  acsys::SetElapsedTime(&c, 9.0, acsys::kElapsedReset);
  EXPECT_EQ(c.etRunning, 0);
  EXPECT_EQ(c.etStart, 0.0f);
  EXPECT_EQ(c.etHours, 0.0f);
}

}  // namespace
