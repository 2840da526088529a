// The flight recorder's scenario commands on a runner of their own, without the
// FMC: what stops a run (a bad word, a route that is not published, a file
// outside the output folder) and what fails a check (no flight recorded).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/fmc/route_record.h"
#include "common/systems/systems_block.h"
#include "simhost/flight_record_commands.h"
#include "tests/host_sim_aircraft/scenario_runner_fixture.h"

namespace {

class FlightRecordCommandsTest : public ScenarioRunnerTest {
 protected:
  FlightRecordCommandsTest() : ScenarioRunnerTest("flight_record_commands") {
    sim::AddFlightRecordCommands(*runner_, peer_, values_);
  }

  // A one-leg route published as the FMC would.
  void PublishOneLegRoute() {
    std::memset(&route_, 0, sizeof route_);
    std::memset(&leg_, 0, sizeof leg_);
    std::strncpy(leg_.name, "SEA", sizeof leg_.name - 1);
    leg_.lat = 47.43;
    leg_.lon = -122.31;
    route_.legs = &leg_;
    route_.legCount = 1;
    ASSERT_NE(peer_.Block()->fmcPointers(), nullptr);
    peer_.Block()->fmcPointers()->rte1 = &route_;
  }

  RouteRecord route_;
  RouteLeg leg_;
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
      {"flight-record constraints", "no flight is being recorded"},
      {"flight-record rewind", "expected start RTE1|RTE2, legs, constraints, stop, log FILE, summary or picture FILE.png"},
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

// Files go whole into the output folder and nowhere else.
TEST_F(FlightRecordCommandsTest, LogAndPictureAreWrittenWholeInTheOutputFolder) {
  PublishOneLegRoute();
  ASSERT_TRUE(Run("aircraft fuel 2500 5000 2500\naircraft air 47.5 -122.3 5000 250 180\nflight-record start RTE1\n"
                  "advance 3200ms\n"))
      << log_.str();
  for (const char* line : {"flight-record log ../outside.csv", "flight-record log /tmp/outside.csv",
                           "flight-record picture sub/../../outside.png"}) {
    log_.str("");
    EXPECT_FALSE(Run(line)) << line;
    EXPECT_NE(log_.str().find("expected a file name in the output folder"), std::string::npos) << log_.str();
  }
  ASSERT_TRUE(Run("flight-record log logs/flight.csv\nflight-record picture logs/flight.png\n")) << log_.str();
  namespace fs = std::filesystem;
  std::vector<std::string> written;
  for (const auto& entry : fs::directory_iterator(out_.Path() / "logs")) written.push_back(entry.path().filename());
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, (std::vector<std::string>{"flight.csv", "flight.png"}));  // no temporary file left
  std::ifstream csv(out_.Path() / "logs" / "flight.csv");
  std::string header, row;
  ASSERT_TRUE(std::getline(csv, header));
  int rows = 0;
  while (std::getline(csv, row)) ++rows;
  EXPECT_EQ(rows, 4);  // 0, 1, 2 and 3 s
  EXPECT_FALSE(fs::exists(out_.Path().parent_path() / "outside.csv"));
}

// A speed the crew changes in flight on a leg ahead is what that leg is checked
// against once the constraints are taken again (flight-record constraints);
// until then the one captured at the start holds.
TEST_F(FlightRecordCommandsTest, ConstraintsChangedInFlightAreTakenAgain) {
  PublishOneLegRoute();
  leg_.speed = 220.0f;
  ASSERT_TRUE(Run("aircraft fuel 2500 5000 2500\naircraft air 47.5 -122.3 5000 250 180\nflight-record start RTE1\n"
                  "advance 1s\n"))
      << log_.str();
  leg_.speed = 230.0f;  // typed on LEGS
  struct Step {
    const char* lines;
    const char* shown;
  };
  for (const Step& step : {Step{"advance 1s\nflight-record summary\n", "220 KT"},
                           Step{"flight-record constraints\nflight-record summary\n", "230 KT"}}) {
    log_.str("");
    ASSERT_TRUE(Run(step.lines)) << log_.str();
    EXPECT_NE(log_.str().find(std::string("leg SEA 0 ") + step.shown), std::string::npos) << log_.str();
  }
}

// A flight of several hours is recorded whole: the recorder kept 72000 frames
// (66 minutes of 55 ms frames) and dropped the rest of a longer route.
TEST_F(FlightRecordCommandsTest, AFlightOfMoreThanFourHoursIsRecordedWhole) {
  PublishOneLegRoute();
  ASSERT_TRUE(Run("aircraft fuel 2500 5000 2500\naircraft air 47.5 -122.3 5000 250 180\nflight-record start RTE1\n"
                  "advance 250min\nflight-record summary\n"))
      << log_.str();
  EXPECT_FALSE(Logged("(full")) << log_.str();
  const std::string text = log_.str();
  const size_t at = text.find("frames from 0.0 s to ");
  ASSERT_NE(at, std::string::npos) << text;
  const double lastSec = std::stod(text.substr(at + std::strlen("frames from 0.0 s to ")));
  EXPECT_GE(lastSec, 4.0 * 3600.0);  // four hours, a long route
  EXPECT_LE(lastSec, 250.0 * 60.0);
}

}  // namespace
