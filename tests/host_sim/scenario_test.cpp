// Scenario scripts: parsing, expectations and the run's verdict.
#include "host/sim/simulator.h"
#include "peers/systems/systems_peer.h"
#include "simhost/scenario.h"
#include "simhost/systems_commands.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Quotes keep spaces within one word, \n inside them becomes a line break, and # outside them ends
// the line. The carriage return of a file with Windows line ends is dropped.
TEST(ScenarioWords, QuotesCommentsAndEscapes) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  } cases[] = {
      {"advance 10s", {"advance", "10s"}},
      {"  type \"KSEA 16L\"  # comment", {"type", "KSEA 16L"}},
      {"echo \"a\\nb\" c", {"echo", "a\nb", "c"}},
      {"# only a comment", {}},
      {"key A\r", {"key", "A"}},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(sim::ScenarioRunner::SplitWords(c.line, &error), c.words) << c.line;
    EXPECT_TRUE(error.empty());
  }
  // A quote left open is reported through the error text.
  std::string error;
  sim::ScenarioRunner::SplitWords("type \"open", &error);
  EXPECT_FALSE(error.empty());
}

// The whole word has to be a number: 12abc is not read as 12, and nan is refused although the C
// library's parser would take it.
TEST(ScenarioNumbers, DecimalHexAndFloat) {
  double v = 0;
  EXPECT_TRUE(sim::ScenarioRunner::ParseNumber("0x100AC", &v));
  EXPECT_EQ(v, 0x100AC);
  EXPECT_TRUE(sim::ScenarioRunner::ParseNumber("-47.45", &v));
  EXPECT_EQ(v, -47.45);
  EXPECT_FALSE(sim::ScenarioRunner::ParseNumber("12abc", &v));
  EXPECT_FALSE(sim::ScenarioRunner::ParseNumber("", &v));
  EXPECT_FALSE(sim::ScenarioRunner::ParseNumber("nan", &v));
}

// The context holds pointers to the simulator and the log, and the commands use the peer. Members
// are built in the order declared and destroyed in reverse, so the runner stays last.
class ScenarioRun : public ::testing::Test {
 protected:
  ScenarioRun() : runner(Context()) { sim::AddSystemsCommands(runner, peer); }
  sim::ScenarioContext Context() {
    sim::ScenarioContext c;
    c.sim = &simulator;
    c.moduleDir = AV_TEST_MODULE_DIR;
    c.outDir = std::filesystem::temp_directory_path();
    c.out = &log;
    return c;
  }
  sim::Simulator simulator;
  systems::SystemsPeer peer;
  std::ostringstream log;
  sim::ScenarioRunner runner;
};

// Three ticks in 300 ms make one every 100 ms. Only the three expect lines are counted, not the
// other commands.
TEST_F(ScenarioRun, PassingScriptCountsItsExpectations) {
  EXPECT_TRUE(runner.RunText(
      "load testgauge\n"
      "advance 300ms\n"
      "expect named TestGaugeTicks == 3\n"
      "mailbox 120 1.5\n"
      "expect field SystemsServiceRecord.commandCode == 120\n"
      "expect boxes == 0\n"
      "unload testgauge\n"))
      << log.str();
  EXPECT_EQ(runner.ExpectationsPassed(), 3);
  EXPECT_EQ(runner.ExpectationsFailed(), 0);
}

// A failed expectation makes the verdict false but the next line still runs, unlike a command
// error, which ends the script.
TEST_F(ScenarioRun, FailedExpectationFailsTheRunButGoesOn) {
  EXPECT_FALSE(runner.RunText("expect token 74 == 1\necho still running\n"));
  EXPECT_EQ(runner.ExpectationsFailed(), 1);
  EXPECT_NE(log.str().find("<text>:1: expectation failed: token 74 is 0"), std::string::npos) << log.str();
  EXPECT_NE(log.str().find("still running"), std::string::npos);
}

TEST_F(ScenarioRun, UnknownCommandOrBadArgumentsStopTheRun) {
  EXPECT_FALSE(runner.RunText("frobnicate 3\necho never\n"));
  EXPECT_EQ(runner.CommandErrors(), 1);
  EXPECT_EQ(log.str().find("never"), std::string::npos);
  EXPECT_FALSE(runner.RunText("advance soon\n"));
  EXPECT_FALSE(runner.RunText("load nosuchmodule\n"));
  // The count carries over from one RunText to the next: one from the unknown command, then one
  // each for the bad duration and the module that isn't there.
  EXPECT_EQ(runner.CommandErrors(), 3);
}

// A bare number is milliseconds. The limit is one day and is itself allowed: 1440 x 60 x 1000 =
// 86400000 ms, so 86400.001s is refused for being 1 ms over.
TEST(ScenarioDurations, UnitsAndLimits) {
  const struct {
    const char* word;
    bool ok;
    uint64_t ms;
  } cases[] = {
      {"250", true, 250},         {"250ms", true, 250},         {"1.5s", true, 1500},
      {"2min", true, 120000},     {"1440min", true, 86400000},  {"86400000", true, 86400000},
      {"86400001", false, 0},     {"86400.001s", false, 0},     {"1441min", false, 0},
      {"99999999999999999999s", false, 0},                      {"1e300ms", false, 0},
      {"-1s", false, 0},          {"soon", false, 0},           {"s", false, 0},
  };
  for (const auto& c : cases) {
    uint64_t ms = 0;
    EXPECT_EQ(sim::ScenarioRunner::ParseDuration(c.word, &ms), c.ok) << c.word;
    // The result is compared only after a success; a refused word promises nothing about it.
    if (c.ok) { EXPECT_EQ(ms, c.ms) << c.word; }
  }
}

// A duration too large for the clock made "advance" run (near enough) forever.
TEST_F(ScenarioRun, OutOfRangeDurationStopsTheRunWithItsLine) {
  EXPECT_FALSE(runner.RunText("echo first\nadvance 99999999999999999999s\necho never\n"));
  EXPECT_EQ(runner.CommandErrors(), 1);
  EXPECT_NE(log.str().find("<text>:2: duration out of range (at most 1440min)"), std::string::npos) << log.str();
  EXPECT_EQ(log.str().find("never"), std::string::npos);
}

// Started with no-window, the peer makes the gauge module fail its start: one message box, one
// quit and no timer left running. The script still passes, since the load command itself succeeds.
TEST_F(ScenarioRun, SystemsSwitchesReachTheBinding) {
  EXPECT_TRUE(runner.RunText(
      "systems start no-window\n"
      "load testgauge\n"
      "expect boxes == 1\n"
      "expect box \"TEST: Panel Initialization Failure.\\nReinstall Marovan Didededivod B767-300.\" \"Marovan Didededivod\"\n"
      "expect quits == 1\n"
      "expect timers == 0\n"))
      << log.str();
}

// A module keeps the records it bound at its start, so the systems module stays
// while one is loaded: stopping it (or starting it afresh, which stops it first)
// under a loaded FMC freed the records the FMC's next tick and its end used.
TEST_F(ScenarioRun, TheSystemsModuleOutlivesTheModulesBoundToIt) {
  ASSERT_TRUE(runner.RunText("load testgauge\nadvance 100ms\n")) << log.str();
  // The block's address serves as the peer's identity: if it is unchanged below, the refused
  // commands have not replaced the records.
  const SystemsBlock* block = peer.Block();
  ASSERT_NE(block, nullptr);
  for (const char* line : {"systems stop\n", "systems start\n", "systems start no-window\n"}) {
    // Emptied for each line, so that the message found is this command's own and not the one
    // before's.
    log.str("");
    EXPECT_FALSE(runner.RunText(line)) << line;
    EXPECT_NE(log.str().find("the systems module outlives the modules bound to it: unload testgauge first"),
              std::string::npos)
        << log.str();
    EXPECT_TRUE(peer.Running()) << line;
    EXPECT_EQ(peer.Block(), block) << line;
  }
  log.str("");
  // With the module unloaded the same stop and start are accepted, and a fresh load binds to the
  // new records without a message box.
  EXPECT_TRUE(runner.RunText("advance 100ms\nunload testgauge\nsystems stop\nsystems start\nload testgauge\n"
                             "expect boxes == 0\nadvance 100ms\n"))
      << log.str();
}

}  // namespace
