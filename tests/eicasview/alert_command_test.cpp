// The scenario command for the crew alert list: entries by level and text, an
// entry without a text, an empty list, and the lines it refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>

#include "host/sim/simulator.h"
#include "peers/systems/systems_peer.h"
#include "simhost/alert_commands.h"
#include "simhost/scenario.h"
#include "simhost/systems_commands.h"

namespace {

// Runs scenario text against a simulator and a systems peer, with the runner's messages collected
// in log so that tests can check the reasons given.
class AlertCommandTest : public ::testing::Test {
 protected:
  AlertCommandTest() : runner(Context()) {
    sim::AddSystemsCommands(runner, peer);
    sim::AddAlertCommands(runner, peer);
  }
  sim::ScenarioContext Context() {
    sim::ScenarioContext c;
    c.sim = &simulator;
    c.outDir = std::filesystem::temp_directory_path();
    c.out = &log;
    return c;
  }
  AlertRecord& Alerts() { return *peer.Block()->alerts(); }

  sim::Simulator simulator;
  systems::SystemsPeer peer;
  std::ostringstream log;
  // Must stay the last member. Members are constructed in declaration order, and Context() hands
  // the runner pointers to simulator and log.
  sim::ScenarioRunner runner;
};

TEST_F(AlertCommandTest, EntriesTextsAndClear) {
  // No line of the script starts the peer, yet it is expected to be running afterwards.
  ASSERT_TRUE(runner.RunText("alert 0 2 \"ENGINE FIRE L\"\nalert 9 0 no-text\nset AlertRecord.alertPage 102\n"))
      << log.str();
  ASSERT_TRUE(peer.Running());
  EXPECT_EQ(Alerts().alertEntries[0].level, 2);
  ASSERT_NE(Alerts().alertEntries[0].text, nullptr);
  EXPECT_STREQ(Alerts().alertEntries[0].text, "ENGINE FIRE L");
  EXPECT_EQ(Alerts().alertEntries[9].level, 0);
  EXPECT_EQ(Alerts().alertEntries[9].text, nullptr);
  EXPECT_EQ(Alerts().alertPage, 102);
  EXPECT_EQ(Alerts().updateBits, 7);
  ASSERT_TRUE(runner.RunText("alert clear\n")) << log.str();
  EXPECT_EQ(Alerts().alertEntries[0].text, nullptr);
}

TEST_F(AlertCommandTest, BadLinesStopTheRunWithAReason) {
  // Covers an entry just outside each end of 0..9, a fraction, a level that is not a number, a
  // missing text, a missing argument list and an unknown word.
  for (const char* line : {"alert 10 2 \"X\"\n", "alert -1 2 \"X\"\n", "alert 1.5 2 \"X\"\n", "alert 1 two \"X\"\n",
                           "alert 1 2\n", "alert\n", "alert empty\n"}) {
    SCOPED_TRACE(line);
    // Emptied for each line, so the message found belongs to this line and not to an earlier one.
    log.str("");
    EXPECT_FALSE(runner.RunText(line));
    EXPECT_NE(log.str().find("expected ENTRY (0..9) LEVEL"), std::string::npos) << log.str();
  }
  ASSERT_TRUE(runner.RunText("systems stop\n")) << log.str();
  log.str("");
  // The line is well formed, so the refusal must name the stopped peer and not the syntax.
  EXPECT_FALSE(runner.RunText("alert 1 2 \"X\"\n"));
  EXPECT_NE(log.str().find("not running"), std::string::npos) << log.str();
}

}  // namespace
