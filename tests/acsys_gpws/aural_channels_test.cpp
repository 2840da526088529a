// The channel table: registration, the one-shot and repeat rules and the
// repeat across the wrap of the 18 Hz counter.
#include <gtest/gtest.h>

#include "acsys/gpws/aural_channels.h"
#include "aural_recorder.h"

namespace {

class AuralChannelsTest : public ::testing::Test {
 protected:
  AuralChannelsTest() {
    acsys::RegisterAuralSounds(&aurals_, &AuralRecorder::Control, nullptr);
    acsys::InitialiseAurals(&aurals_, &AuralRecorder::Control);
  }
  void Play(int32_t now) { acsys::PlayAurals(&aurals_, &AuralRecorder::Control, now); }
  acsys::AuralChannel& Channel(int n) { return aurals_.channels[n]; }

  AuralRecorder sounds_;
  acsys::AuralState aurals_;
};

TEST_F(AuralChannelsTest, FortyChannelsRegisteredInOrderAndStopped) {
  ASSERT_EQ(sounds_.Registered().size(), 40u);
  const std::pair<int, const char*> names[] = {{0, "STEST"}, {9, "SSINKRATEPULLUP"}, {11, "SMINIMUMS"},
                                               {22, "SS2500"}, {23, "TCAS_AURAL_CLIMB"},
                                               {39, "TCAS_AURAL_TCASSYSTEMTESTFAIL"}};
  for (const auto& [n, name] : names) EXPECT_EQ(sounds_.Registered()[n], name) << n;
  acsys::StopAuralSounds(&aurals_, &AuralRecorder::Control);
  EXPECT_EQ(sounds_.Stops(), 40);
}

TEST_F(AuralChannelsTest, StartClearsEveryRequestAndWithoutTheServiceNothingIsCalled) {
  for (const acsys::AuralChannel& c : aurals_.channels) {
    EXPECT_EQ(c.request, 0);
    EXPECT_EQ(c.cancel, 0);
  }
  EXPECT_TRUE(sounds_.TakePlayed().empty());
  Channel(acsys::AURAL_MINIMUMS).request = 1;
  acsys::PlayAurals(&aurals_, nullptr, 100);
  EXPECT_EQ(Channel(acsys::AURAL_MINIMUMS).request, 0);
  EXPECT_TRUE(sounds_.TakePlayed().empty());
}

TEST_F(AuralChannelsTest, OneShotPlaysOnceRepeatingPlaysAtItsInterval) {
  Channel(acsys::AURAL_MINIMUMS).request = 1;
  Channel(acsys::AURAL_SINK_RATE).request = 1;  // 48.6 ticks
  Play(1000);
  EXPECT_EQ(sounds_.TakePlayed(), (std::vector<std::string>{"SSINKRATE", "SMINIMUMS"}));
  Play(1040);
  EXPECT_TRUE(sounds_.TakePlayed().empty());
  Play(1049);
  EXPECT_EQ(sounds_.TakePlayed(), (std::vector<std::string>{"SSINKRATE"}));
  // A cancel drops the request before it plays.
  Channel(acsys::AURAL_SINK_RATE).cancel = 1;
  Play(1200);
  EXPECT_TRUE(sounds_.TakePlayed().empty());
  EXPECT_EQ(Channel(acsys::AURAL_SINK_RATE).request, 0);
}

// "now - last played > interval" on raw ticks kept a repeating alert silent
// for up to an hour after the counter wrapped.
TEST_F(AuralChannelsTest, PullUpRepeatsAcrossTheCounterWrap) {
  Channel(acsys::AURAL_SINK_RATE_PULL_UP).request = 1;  // 86.4 ticks
  Play(65500);
  EXPECT_EQ(sounds_.TakePlayed().size(), 1u);
  Play(40);  // 74 ticks later, across the wrap
  EXPECT_TRUE(sounds_.TakePlayed().empty());
  Play(60);  // 94 ticks later
  EXPECT_EQ(sounds_.TakePlayed(), (std::vector<std::string>{"SSINKRATEPULLUP"}));
}

}  // namespace
