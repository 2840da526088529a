// simhost's assertions over time on a runner of their own: the extremes of a
// span, the values and steps of a key event, two values compared, and the lever
// N1 value; each with the way it fails and its bad arguments.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "common/perf/throttle_lever_model.h"
#include "common/sim/sim_tokens.h"
#include "simhost/assertion_commands.h"
#include "simhost/file_aircraft_model.h"
#include "tests/host_sim_aircraft/scenario_runner_fixture.h"

namespace {

// Runs scenario text through a runner that has the assertion commands added, then checks its pass
// and fail counts, its log and its command errors. Several tests write free tokens or send key
// events straight to the simulator, so that the commands judge known values; others need the
// aircraft in flight. The counts run on through a whole test, so a later check includes what
// earlier lines added.
class AssertionCommandsTest : public ScenarioRunnerTest {
 protected:
  AssertionCommandsTest() : ScenarioRunnerTest("assertion_commands") { sim::AddAssertionCommands(*runner_, values_); }
  // Fuel is loaded before the start because engines with empty tanks stop.
  void StartInAir() { ASSERT_TRUE(Run("aircraft fuel 2500 5000 2500\naircraft air 47 -122 10000 250 0\n")); }
};

TEST_F(AssertionCommandsTest, SpanKeepsTheExtremesFromItsStart) {
  StartInAir();
  // Full lever: the speed only rises from 250 kt.
  EXPECT_TRUE(Run("span start aircraft.cas\naircraft lever 100\nadvance 20s\n"
                  "expect span aircraft.cas min >= 249.99\nexpect span aircraft.cas max > 255\n"));
  // Only the two expect lines count; starting a span, moving the lever and a plain advance add
  // nothing.
  EXPECT_EQ(runner_->ExpectationsPassed(), 2);
  EXPECT_FALSE(Run("expect span aircraft.cas max <= 255\n"));
  EXPECT_EQ(runner_->ExpectationsFailed(), 1);
  EXPECT_TRUE(Logged("max of aircraft.cas is")) << log_.str();
}

TEST_F(AssertionCommandsTest, SpanRestartsAndStops) {
  sim_.SetToken(kFreeToken, 5.0);
  ASSERT_TRUE(Run("span start 700\nadvance 100ms\n"));
  sim_.SetToken(kFreeToken, 9.0);
  // A span samples as time advances, so the 9 needs this advance before the stop to be seen at
  // all.
  ASSERT_TRUE(Run("advance 100ms\nspan stop\n"));
  // Not sampled after the stop.
  sim_.SetToken(kFreeToken, 100.0);
  // The extremes outlive the stop: 5 and 9 are still answered while the token stands at 100.
  EXPECT_TRUE(Run("advance 100ms\nexpect span 700 max == 9\nexpect span 700 min == 5\n"));
  // A new start forgets the old extremes.
  EXPECT_TRUE(Run("span start 700\nadvance 100ms\nexpect span 700 min == 100\n"));
}

TEST_F(AssertionCommandsTest, SpanFailsWhenItsValueWasNotFinite) {
  sim_.SetToken(kThirdFreeToken, 1.0);
  ASSERT_TRUE(Run("span start 777\nadvance 100ms\n"));
  sim_.SetToken(kThirdFreeToken, std::nan(""));
  ASSERT_TRUE(Run("advance 100ms\n"));
  sim_.SetToken(kThirdFreeToken, 1.0);
  // Every finite sample is 1, so the limit alone would hold. One bad sample fails the span even
  // after the value has recovered.
  EXPECT_FALSE(Run("advance 100ms\nexpect span 777 max <= 1\n"));
  EXPECT_TRUE(Logged("777 was unknown or not finite in")) << log_.str();
}

TEST_F(AssertionCommandsTest, KeyEventValuesAllInRangeAndAtLeastOne) {
  // With no event sent there is nothing out of range, yet the check must fail and not pass on an
  // empty list.
  EXPECT_FALSE(Run("expect keyevent-values 0x100A1 0 16383\n"));
  EXPECT_TRUE(Logged("no key event 0x100A1 was sent")) << log_.str();
  sim_.TriggerKeyEvent(0x100A1, 100);
  sim_.TriggerKeyEvent(0x10211, 70000);  // another event is not counted
  EXPECT_TRUE(Run("expect keyevent-values 0x100A1 0 16383\n"));
  // A negative command reaches the simulator as a huge unsigned value.
  sim_.TriggerKeyEvent(0x100A1, static_cast<UINT32>(-5));
  sim_.TriggerKeyEvent(0x100A1, 16384);
  // Of the three values, 100 is inside. The -5 arrives as 4294967296 - 5 = 4294967291 and 16384 is
  // one above the limit; the log names the first in sending order.
  EXPECT_FALSE(Run("expect keyevent-values 0x100A1 0 16383\n"));
  EXPECT_TRUE(Logged("2 of 3 key events 0x100A1 outside 0..16383, the first 4294967291")) << log_.str();
}

TEST_F(AssertionCommandsTest, KeyEventStepsBetweenConsecutiveValues) {
  sim_.TriggerKeyEvent(0x100A1, 1000);
  EXPECT_FALSE(Run("expect keyevent-steps 0x100A1 0 328\n"));
  EXPECT_TRUE(Logged("1 key event(s) 0x100A1 sent, fewer than two")) << log_.str();
  sim_.TriggerKeyEvent(0x100A1, 1328);
  sim_.TriggerKeyEvent(0x100A1, 1600);
  // The steps are 328 and 272, so a step equal to the upper bound passes.
  EXPECT_TRUE(Run("expect keyevent-steps 0x100A1 0 328\n"));
  sim_.TriggerKeyEvent(0x100A1, 1929);  // 329 up
  sim_.TriggerKeyEvent(0x100A1, 1900);  // back
  // Steps are signed: 1600 to 1929 is +329 and 1929 to 1900 is -29, both outside. Five events make
  // four steps.
  EXPECT_FALSE(Run("expect keyevent-steps 0x100A1 0 328\n"));
  EXPECT_TRUE(Logged("2 of 4 steps of key event 0x100A1 outside 0..328, the first 1600 to 1929")) << log_.str();
  EXPECT_TRUE(Run("expect keyevent-steps 0x100A1 -29 329\n"));
}

TEST_F(AssertionCommandsTest, TwoValuesComparedWithAToleranceOrAnOperator) {
  sim_.SetToken(kFreeToken, 10.0);
  sim_.SetToken(kSecondFreeToken, 10.3);
  // The values differ by about 0.3, and tolerances of 0.31 and 0.29 lie clear of it on both sides,
  // so rounding of 10.3 can't decide the result.
  EXPECT_TRUE(Run("expect near 700 701 0.31\nexpect pair 700 < 701\nexpect value 701 > 10.2\n"));
  EXPECT_FALSE(Run("expect near 700 701 0.29\n"));
  EXPECT_TRUE(Logged("700 is 10, 701 is 10.3: they differ by")) << log_.str();
  EXPECT_FALSE(Run("expect pair 700 >= 701\n"));
  EXPECT_FALSE(Run("expect value 700 != 10\n"));
  EXPECT_EQ(runner_->ExpectationsFailed(), 3);
}

TEST_F(AssertionCommandsTest, LeverN1IsTheLeverModelAtTheTokensTheSystemsModuleReads) {
  // No aircraft yet: no type to work it out with.
  EXPECT_FALSE(runner_->RunLine("expect value lever.n1left > 0"));
  StartInAir();
  // Index 1 is the right engine, the one lever.n1right reads.
  ASSERT_TRUE(Run("set SystemsRecord.throttleReference[1] 62.5\n"));
  // Tokens hold scaled values: Mach 0.5 is stored as 10240 and 7 degrees as 7/256. No advance may
  // come between these writes and the check, since the attached aircraft writes the same tokens on
  // its frames.
  sim_.SetToken(simtoken::kMach.id, 0.5 * 20480);
  sim_.SetToken(simtoken::kInletTemperature.id, 7.0 / 256);
  sim_.SetToken(simtoken::kAltitudeFt.id, 12000);
  const std::unique_ptr<sim::FileAircraftModel> model = sim::ReadAircraftFiles([] { return -1.0; });
  const double expected = N1ForThrottlePosition(62.5, 0.5, 7.0, 12000, nullptr, nullptr, &model->Model());
  ASSERT_GT(expected, 50.0);
  std::ostringstream line;
  // 17 significant digits bring a double back unchanged from text; the stream's default of 6 would
  // break the == comparison.
  line.precision(17);
  line << "expect value lever.n1right == " << expected << "\n";
  EXPECT_TRUE(Run(line.str())) << log_.str();
}

TEST_F(AssertionCommandsTest, BadArgumentsStopTheRun) {
  const char* lines[] = {
      "span start",                           "span start nosuch.value",      "span go 74",
      "expect span 74 max <= 1",              "expect span 74 mid <= 1",      "expect keyevent-values 0x100A1 10 0",
      "expect keyevent-values 0x100A1 0",     "expect keyevent-steps x 0 1",  "expect near 74 nosuch.value 1",
      "expect near 74 74 -1",                 "expect pair 74 ~ 74",          "expect value nosuch.value > 1",
      "expect value 74 > fast",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    const int errors = runner_->CommandErrors();
    // Each line goes in alone, so one bad line can't hide the next. Asking for a span that was
    // never started is among them: it counts as a command error.
    EXPECT_FALSE(runner_->RunLine(line));
    EXPECT_EQ(runner_->CommandErrors(), errors + 1);
  }
}

}  // namespace
