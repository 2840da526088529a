// simhost's aircraft commands on a runner of their own: a wait that runs out
// fails the run, the flight log's rows, the watch for values that are not finite,
// and bad arguments.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <fstream>
#include <sstream>
#include <string>

#include "common/sim/sim_tokens.h"
#include "tests/host_sim_aircraft/scenario_runner_fixture.h"

namespace {

class AircraftCommandsTest : public ScenarioRunnerTest {
 protected:
  AircraftCommandsTest() : ScenarioRunnerTest("aircraft_commands") {}
};

TEST_F(AircraftCommandsTest, WaitThatRunsOutFailsTheRun) {
  EXPECT_FALSE(Run("aircraft fuel 2500 5000 2500\naircraft air 47 -122 10000 250 0\nadvance until aircraft.cas >= 400 within 5s\n"));
  EXPECT_EQ(runner_->ExpectationsFailed(), 1);
  EXPECT_NE(log_.str().find("advance until aircraft.cas >= 400 within 5s"), std::string::npos) << log_.str();
  // The wait took its whole time.
  EXPECT_GE(sim_.FrameCount(), 5000u / sim_.FramePeriodMs());
}

TEST_F(AircraftCommandsTest, WaitEndsWhenTheConditionHolds) {
  EXPECT_TRUE(Run("aircraft fuel 2500 5000 2500\naircraft air 47 -122 10000 250 0\naircraft vs -1500 until 9000\n"
                  "advance until 74 <= 9500 within 1min\n"));
  EXPECT_EQ(runner_->ExpectationsPassed(), 1);
  EXPECT_LE(sim_.Token(simtoken::kAltitudeFt.id), 9500.0);
  EXPECT_GT(sim_.Token(simtoken::kAltitudeFt.id), 9400.0);  // it stopped right after
}

// A crew told to act once past a fix waits until the fix is abeam or behind:
// the wait ends on the first frame the bearing to the point is a right angle
// or more off the track, the aircraft then no more than one frame's travel
// past the abeam line; a point already behind ends it at once.
TEST_F(AircraftCommandsTest, AbeamWaitEndsOnceThePointIsAbeamOrBehind) {
  struct Case {
    const char* what;
    double headingDeg, pointLat, pointLon;
    bool behindAtStart;
  };
  // From 47 N 122 W at 10000 ft and 250 kt: 3 nm ahead on either side, and
  // 3 nm behind.
  const Case cases[] = {
      {"ahead, to the left of a northbound track", 0.0, 47.05, -122.01, false},
      {"ahead, to the right of an eastbound track", 90.0, 46.99, -121.93, false},
      {"behind a northbound track", 0.0, 46.95, -122.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    char air[96], wait[96];
    std::snprintf(air, sizeof air, "aircraft air 47 -122 10000 250 %.0f\n", c.headingDeg);
    ASSERT_TRUE(Run(std::string("aircraft fuel 2500 5000 2500\n") + air));
    const uint64_t framesBefore = sim_.FrameCount();
    std::snprintf(wait, sizeof wait, "advance abeam %.2f %.2f within 3min\n", c.pointLat, c.pointLon);
    const int passedBefore = runner_->ExpectationsPassed();
    ASSERT_TRUE(Run(wait));
    EXPECT_EQ(runner_->ExpectationsPassed(), passedBefore + 1);
    if (c.behindAtStart) {
      EXPECT_EQ(sim_.FrameCount(), framesBefore);
      continue;
    }
    EXPECT_GT(sim_.FrameCount(), framesBefore);
    const double lat = simtoken::LatitudeDegFromRaw(sim_.Token(simtoken::kLatitude.id));
    const double lon = simtoken::LongitudeDegFromRaw(sim_.Token(simtoken::kLongitude.id));
    // How far past the abeam line, along the track (nm): the north or east
    // distance from the point, the tracks being north and east.
    const double pastNm = c.headingDeg == 0.0 ? (lat - c.pointLat) * 60.0
                                              : (lon - c.pointLon) * 60.0 * std::cos(c.pointLat * M_PI / 180.0);
    // One frame's travel at the ground speed (no wind: the true airspeed).
    const std::optional<double> tas = sim::ReadScenarioValue(values_, "aircraft.tas");
    ASSERT_TRUE(tas.has_value());
    const double frameNm = *tas * sim_.FramePeriodMs() / 3600000.0;
    // The abeam line is square to the track flown there, which a great circle
    // turns by the longitude crossed times sin(latitude): at most 0.05 degree
    // over these 3 nm, moving the line by 0.6 nm x tan(0.05 deg) = 0.0005 nm.
    constexpr double kLineTiltNm = 0.001;
    EXPECT_GE(pastNm, -kLineTiltNm);
    EXPECT_LE(pastNm, frameNm + kLineTiltNm);
  }
}

TEST_F(AircraftCommandsTest, AbeamWaitThatRunsOutFailsTheRun) {
  ASSERT_TRUE(Run("aircraft fuel 2500 5000 2500\naircraft air 47 -122 10000 250 0\n"));
  EXPECT_FALSE(Run("advance abeam 47.5 -122 within 10s\n"));  // 30 nm ahead
  EXPECT_EQ(runner_->ExpectationsFailed(), 1);
  EXPECT_NE(log_.str().find("advance abeam 47.5 -122 within 10s"), std::string::npos) << log_.str();
}

TEST_F(AircraftCommandsTest, FlightLogHasAHeaderAndARowPerPeriod) {
  ASSERT_TRUE(Run("aircraft fuel 2500 5000 2500\naircraft air 47 -122 10000 250 0\nflight-log start log.csv 2s 74 aircraft.cas "
                  "AutoflightRecord.radioAltitude\nadvance 10s\nflight-log stop\n"));
  std::ifstream in(out_.Path() / "log.csv");
  std::string header;
  ASSERT_TRUE(std::getline(in, header));
  EXPECT_EQ(header, "time_s,74,aircraft.cas,AutoflightRecord.radioAltitude");
  int rows = 0;
  for (std::string line; std::getline(in, line); ++rows) {
    std::istringstream fields(line);
    std::string t, alt, cas, ra;
    std::getline(fields, t, ',');
    std::getline(fields, alt, ',');
    std::getline(fields, cas, ',');
    std::getline(fields, ra, ',');
    EXPECT_EQ(std::stod(alt), 10000.0);
    EXPECT_NEAR(std::stod(cas), 250.0, 1.0);
    EXPECT_EQ(std::stod(ra), 10000.0);
  }
  EXPECT_EQ(rows, 5);
}

TEST_F(AircraftCommandsTest, WatchFailsAtTheFirstValueThatIsNotFinite) {
  ASSERT_TRUE(Run("aircraft fuel 2500 5000 2500\naircraft air 47 -122 10000 250 0\nwatch finite on\nadvance 1s\n"));
  EXPECT_EQ(runner_->ExpectationsFailed(), 0);
  sim_.SetToken(kThirdFreeToken, std::nan(""));
  EXPECT_FALSE(Run("advance 1s\n"));
  EXPECT_EQ(runner_->ExpectationsFailed(), 1);
  EXPECT_NE(log_.str().find("not finite: token 777"), std::string::npos) << log_.str();

  // A record field is named with its index.
  sim_.SetToken(kThirdFreeToken, 0.0);
  ASSERT_TRUE(Run("watch finite on\n"));
  peer_.Block()->systems()->engineN1[1] = INFINITY;
  EXPECT_FALSE(Run("advance 1s\n"));
  EXPECT_NE(log_.str().find("not finite: SystemsRecord.engineN1[1]"), std::string::npos) << log_.str();
}

TEST_F(AircraftCommandsTest, BadArgumentsStopTheRun) {
  const char* lines[] = {
      "aircraft air 95 0 10000 250 0",  "aircraft air 47 -122 10000 900 0", "aircraft ground 47",
      "aircraft fuel 1 2 -3",           "aircraft vs fast",                 "wind 10000 270",
      "isa hot",                        "clock 400 12:00",                  "clock 12 25:00",
      "advance until 74 >= 1 in 5s",    "advance until nosuch.value >= 1 within 5s",
      "watch finite maybe",             "flight-log start x.csv 0s 74",
      "advance abeam 47.05 -122 in 1min", "advance abeam 95 -122 within 1min",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    const int errors = runner_->CommandErrors();
    EXPECT_FALSE(runner_->RunLine(line));
    EXPECT_EQ(runner_->CommandErrors(), errors + 1);
  }
}

}  // namespace
