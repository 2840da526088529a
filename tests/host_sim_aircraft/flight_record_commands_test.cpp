// The flight recorder's scenario commands on a runner of their own, without the
// FMC: what stops a run (a bad word, a route that is not published, a file
// outside the output folder) and what fails a check (no flight recorded).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "host/sim/simulator.h"
#include "peers/systems/systems_peer.h"
#include "simhost/aircraft_commands.h"
#include "simhost/flight_record_commands.h"
#include "simhost/scenario.h"
#include "simhost/systems_commands.h"
#include "tests/support/sim_folder.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"

namespace {

class FlightRecordCommandsTest : public ::testing::Test {
 protected:
  FlightRecordCommandsTest() {
    namespace fs = std::filesystem;
    fs::create_directories(root_.AircraftFolder());
    for (const char* name : {"Aircraft.cfg", "MRVN_B763.air"})
      fs::copy_file(avtest::SourceDir() / "data" / "aircraft" / name, root_.AircraftFolder() / name);
    root_.MakeCurrent();
    sim::ScenarioContext ctx;
    ctx.sim = &sim_;
    ctx.outDir = out_.Path();
    ctx.out = &log_;
    runner_ = std::make_unique<sim::ScenarioRunner>(ctx);
    sim::AddSystemsCommands(*runner_, peer_);
    sim::AddFlightRecordCommands(*runner_, peer_, sim::AddAircraftCommands(*runner_, peer_));
  }
  ~FlightRecordCommandsTest() override {
    sim_.SetFrameStep(nullptr);
    peer_.Stop();
  }
  bool Run(const std::string& text) { return runner_->RunText(text, "test"); }

  sim::Simulator sim_;
  systems::SystemsPeer peer_;
  avtest::TempSimFolder root_{"flight_record_commands"};
  avtest::TempFolder out_{"flight_record_out"};
  std::ostringstream log_;
  std::unique_ptr<sim::ScenarioRunner> runner_;
};

TEST_F(FlightRecordCommandsTest, BadLinesStopTheRunWithTheReason) {
  struct Case {
    const char* line;
    const char* reason;
  };
  const Case cases[] = {
      {"flight-record start RTE1", "the aircraft has not started"},
      {"aircraft fuel 2500 5000 2500\naircraft air 47 -122 10000 250 0\nflight-record start RTE3", "expected RTE1 or RTE2"},
      {"aircraft fuel 2500 5000 2500\naircraft air 47 -122 10000 250 0\nflight-record start RTE1",
       "no route RTE1 published"},
      {"flight-record log flight.csv", "no flight was recorded"},
      {"flight-record summary", "no flight was recorded"},
      {"flight-record picture flight.png", "no flight was recorded"},
      {"flight-record legs", "no flight is being recorded"},
      {"flight-record rewind", "expected start RTE1|RTE2, legs, stop, log FILE, summary or picture FILE.png"},
      {"expect flight", "unknown or malformed check"},
      {"expect flight phases", "unknown or malformed check"},
      {"expect flight phases 0 one", "bad phase one"},
      {"expect flight phases 0 1e30", "bad phase 1e30"},
      {"expect flight phases 0 1.5", "bad phase 1.5"},
      {"expect flight engage hdg below 100", "unknown or malformed check"},
      {"expect flight engage lnav above 100", "unknown or malformed check"},
      {"expect flight cruise-hold 50 after soon", "unknown or malformed check"},
      {"expect flight cruise-hold -50 after 1min", "unknown or malformed check"},
      {"expect flight td-within two", "unknown or malformed check"},
      {"expect flight deviation 300 from 3nm-before-td to FOXTR", "unknown or malformed check"},
      {"expect flight deviation 300 from 3nm-after-td FOXTR", "unknown or malformed check"},
      {"expect flight constraints at 150", "unknown or malformed check"},
      {"expect flight constraints at 150 wrong-side 100 approach 0", "unknown or malformed check"},
      {"expect flight constraints at 150 wrong-side 100 approach", "unknown or malformed check"},
      {"expect flight cas-below 10000", "unknown or malformed check"},
      {"expect flight cas-at-speed-constraints fast", "unknown or malformed check"},
      {"expect flight eta FOXTR", "unknown or malformed check"},
      {"expect flight eta FOXTR 3min approach -1", "unknown or malformed check"},
  };
  for (const Case& c : cases) {
    log_.str("");
    const int errors = runner_->CommandErrors();
    EXPECT_FALSE(Run(c.line)) << c.line;
    EXPECT_EQ(runner_->CommandErrors(), errors + 1) << c.line;
    EXPECT_NE(log_.str().find(c.reason), std::string::npos) << c.line << "\n" << log_.str();
  }
}

TEST_F(FlightRecordCommandsTest, ChecksFailWhenNoFlightWasRecorded) {
  const char* lines[] = {
      "expect flight phases 0 1 2 3",          "expect flight engage lnav below 100",
      "expect flight cruise-hold 50 after 1min", "expect flight td-within 2",
      "expect flight constraints at 150 wrong-side 100", "expect flight eta FOXTR 3min",
  };
  for (const char* line : lines) {
    log_.str("");
    const int failed = runner_->ExpectationsFailed();
    EXPECT_FALSE(Run(line)) << line;
    EXPECT_EQ(runner_->ExpectationsFailed(), failed + 1) << line;
    EXPECT_EQ(runner_->CommandErrors(), 0) << line;
    EXPECT_NE(log_.str().find("no flight was recorded"), std::string::npos) << log_.str();
  }
}

}  // namespace
