// The alerts of one tick and their order over a descent, driven tick by tick.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "acsys/gpws/gpws_alerts.h"
#include "aural_recorder.h"
#include "common/systems/systems_record.h"

namespace {

class GpwsTest : public ::testing::Test {
 protected:
  GpwsTest() {
    std::memset(&systems_, 0, sizeof systems_);
    acsys::RegisterAuralSounds(&aurals_, &AuralRecorder::Control, nullptr);
    acsys::InitialiseAurals(&aurals_, &AuralRecorder::Control);
    in_.calibratedAirspeedKt = 160;
    in_.flap = 16383;  // landing flaps
    in_.gear = 16383;  // down
    in_.decisionHeightFt = -1;
  }
  // One tick: the alerts, then the play step 9 ticks (500 ms) later.
  std::vector<std::string> Tick() {
    acsys::RunGpws(in_, &state_, &aurals_, &systems_);
    now_ += 9;
    acsys::PlayAurals(&aurals_, &AuralRecorder::Control, now_);
    return sounds_.TakePlayed();
  }
  std::vector<std::string> Silenced(bool onGround) {
    acsys::SilenceGpws(&aurals_, onGround, &systems_);
    now_ += 9;
    acsys::PlayAurals(&aurals_, &AuralRecorder::Control, now_);
    return sounds_.TakePlayed();
  }
  std::vector<std::string> DescendTo(double bottomFt, double stepFt) {
    std::vector<std::string> heard;
    for (double h = in_.radioAltitudeFt; h >= bottomFt; h -= stepFt) {
      in_.radioAltitudeFt = h;
      for (const std::string& s : Tick()) heard.push_back(s);
    }
    return heard;
  }

  AuralRecorder sounds_;
  acsys::AuralState aurals_;
  acsys::GpwsState state_;
  acsys::GpwsInputs in_;
  SystemsRecord systems_;
  int32_t now_ = 1000;
};

TEST_F(GpwsTest, CalloutsAndMinimumsInOrderThroughADescent) {
  in_.calloutsEnabled = true;
  in_.decisionHeightFt = 200;
  in_.verticalSpeedFpm = -700;
  in_.radioAltitudeFt = 2700;
  const std::vector<std::string> heard = DescendTo(5, 5);
  EXPECT_EQ(heard, (std::vector<std::string>{"SS2500", "SS500", "SS400", "SS300", "SMINIMUMS", "SS100", "SS50",
                                             "SS40", "SS30", "SS20", "SS10"}));
}

TEST_F(GpwsTest, WithoutTheOptionNoCalloutSounds) {
  in_.decisionHeightFt = 200;
  in_.radioAltitudeFt = 2700;
  EXPECT_EQ(DescendTo(5, 5), (std::vector<std::string>{"SMINIMUMS"}));
}

TEST_F(GpwsTest, SinkRateAndPullUpTogetherSoundOnlyThePullUp) {
  in_.radioAltitudeFt = 1000;
  in_.verticalSpeedFpm = -5000;  // below both limits (-2720 and -3700)
  EXPECT_EQ(Tick(), (std::vector<std::string>{"SSINKRATEPULLUP"}));
  EXPECT_EQ(systems_.gpwsWarning, 1);
  in_.verticalSpeedFpm = -3000;  // sink rate only
  std::vector<std::string> heard;
  for (int i = 0; i < 7; ++i) for (const std::string& s : Tick()) heard.push_back(s);
  EXPECT_EQ(heard, (std::vector<std::string>{"SSINKRATE", "SSINKRATE"}));
  in_.verticalSpeedFpm = -500;
  Tick();
  EXPECT_EQ(systems_.gpwsWarning, 0);
}

TEST_F(GpwsTest, BankAngleOncePerThresholdAndAgainOnlyAfterThirtyDegrees) {
  in_.radioAltitudeFt = 3000;
  const struct {
    double bank;
    int sounds;
  } steps[] = {{0, 0}, {32, 0}, {47, 1}, {47, 1}, {47, 1}, {47, 0}, {36, 0}, {31, 0}, {29, 0}, {38, 1}, {38, 0}};
  for (size_t i = 0; i < std::size(steps); ++i) {
    in_.bankDeg = steps[i].bank;
    const std::vector<std::string> heard = Tick();
    EXPECT_EQ(heard.size(), static_cast<size_t>(steps[i].sounds)) << "step " << i;
    for (const std::string& s : heard) EXPECT_EQ(s, "BANK_ANGLE");
  }
}

TEST_F(GpwsTest, SilencedChannelsAndFlags) {
  in_.radioAltitudeFt = 1000;
  in_.verticalSpeedFpm = -5000;
  Tick();
  ASSERT_EQ(systems_.gpwsWarning, 1);
  EXPECT_TRUE(Silenced(false).empty());
  EXPECT_EQ(systems_.gpwsWarning, 0);
  // The self test and the TCAS test results are not GPWS alerts.
  aurals_.channels[acsys::AURAL_GPWS_TEST].request = 1;
  aurals_.channels[acsys::AURAL_TCAS_TEST_OK].request = 1;
  aurals_.channels[acsys::AURAL_TCAS_FIRST].request = 1;
  EXPECT_EQ(Silenced(true), (std::vector<std::string>{"STEST", "TCAS_AURAL_TCASSYSTEMTESTOK"}));
}

// On the ground the silenced path skipped the disarms, so terrain closure,
// configuration, don't sink and the callouts stayed armed after landing.
TEST_F(GpwsTest, OnTheGroundTheAirborneAlertsDisarm) {
  in_.calloutsEnabled = true;
  in_.gear = 0;
  in_.flap = 0;
  in_.radioAltitudeFt = 1200;  // arms terrain closure, the configuration alerts and the callouts
  Tick();
  in_.radioAltitudeFt = 240;  // arms don't sink
  Tick();
  for (int ch : {3, 4, 5, 12, 17, 18}) {  // don't sink, terrain, configuration, callouts
    ASSERT_EQ(aurals_.channels[ch].armed, 1) << ch;
  }
  Silenced(true);
  for (int ch : {3, 4, 5, 12, 17, 18}) {  // don't sink, terrain, configuration, callouts
    EXPECT_EQ(aurals_.channels[ch].armed, 0) << ch;
  }
  // Lifted off the ground at 30 ft with the gear up: no "too low gear" or "thirty"
  // from an old arming.
  in_.radioAltitudeFt = 30;
  EXPECT_TRUE(Tick().empty());
}

TEST_F(GpwsTest, DontSinkAfterLosingHeightFromTheHighestPointSinceArming) {
  in_.gear = 0;  // not in landing configuration
  in_.flap = 5000;
  in_.calibratedAirspeedKt = 200;
  in_.radioAltitudeFt = 100;
  in_.verticalSpeedFpm = 1000;
  Tick();  // armed at 100
  in_.radioAltitudeFt = 200;
  Tick();  // climbing: the reference rises to 200
  in_.verticalSpeedFpm = -300;
  in_.radioAltitudeFt = 160;
  EXPECT_TRUE(Tick().empty());
  in_.radioAltitudeFt = 140;
  EXPECT_EQ(Tick(), (std::vector<std::string>{"SDONTSINK"}));
}

TEST_F(GpwsTest, TooLowGearBelowFiveHundredFeet) {
  in_.flap = 0;
  in_.radioAltitudeFt = 1200;
  Tick();
  in_.gear = 0;
  in_.radioAltitudeFt = 450;
  EXPECT_EQ(Tick(), (std::vector<std::string>{"STOOLOWGEAR"}));
  EXPECT_EQ(systems_.configurationAlert, 1);
}

}  // namespace
