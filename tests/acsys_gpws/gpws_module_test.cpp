// The built module's 500 ms tick heard through the systems module's sound
// service: the channels registered at start, a descent's callouts, the GPWS
// self test, the TCAS self test and the silence on the ground.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/sim/sim_tokens.h"
#include "common/systems/systems_block.h"
#include "host/sim/simulator.h"
#include "host/win/windows.h"
#include "simhost/aural_track.h"
#include "peers/systems/systems_peer.h"
#include "tests/support/sim_folder.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

class AcsysGpwsModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_.MakeCurrent();
    ASSERT_TRUE(peer_.Start());
  }
  // Unloading acsys makes it call the sound service to stop its channels, so the modules go first,
  // last loaded to first loaded, and the peer stops after them.
  void TearDown() override {
    while (!sim_.Modules().empty()) sim_.UnloadModule(sim_.Modules().back()->name);
    peer_.Stop();
  }
  // The module gets bus power, an airborne state and the callout option before a test begins.
  // Clearing the log comes last, so that nothing from loading appears in what the test reads.
  void LoadAndRun() {
    std::string error;
    ASSERT_NE(sim_.LoadModule(avtest::ModuleDir() / "acsys.so", &error), nullptr) << error;
    ASSERT_NE(sim_.OpenGauge("acsys", "AT", "AT", ""), nullptr);
    peer_.Block()->electrical()->leftBusPower = 2;
    sim_.SetToken(simtoken::kAmbientPressure.id, 16384);
    sim_.SetToken(simtoken::kOnGround.id, 0);
    Systems().optionBits |= OPTION_RADIO_ALTITUDE_CALLOUTS;
    peer_.Sound().ClearLog();
  }
  SystemsRecord& Systems() { return *peer_.Block()->systems(); }
  // Resource names played since the log was last cleared.
  std::vector<std::string> Played() { return peer_.Sound().TakePlayedNames(); }
  // Half a second at a radio altitude, the aircraft moving north.
  void HalfSecondAt(double feet) {
    // GPWS stays silent while the position stands still, so each step moves 0.001 degree north,
    // about 111 m.
    lat_ += 0.001;
    sim_.SetToken(simtoken::kLatitude.id, lat_ * 111130.40236);
    // The token is in metres and carries 17 ft more than the height the alerts work with. For 200
    // ft it is set to 217 * 0.3048 = 66.14 m.
    sim_.SetToken(simtoken::kRadioAltitudeM.id, (feet + 17.0) * 0.3048);
    sim_.Advance(500);
  }

  // Members are destroyed in reverse order, so peer_ goes before sim_. That is why TearDown has to
  // empty the simulator itself.
  sim::Simulator sim_;
  systems::SystemsPeer peer_;
  avtest::TempSimFolder root_{"acsys_gpws_module"};
  double lat_ = 47.0;
};

TEST_F(AcsysGpwsModuleTest, FortyChannelsRegisteredAtStartAndStoppedAtEnd) {
  std::string error;
  ASSERT_NE(sim_.LoadModule(avtest::ModuleDir() / "acsys.so", &error), nullptr) << error;
  int registered = 0;
  // Only calls that returned 1 count, so a refused registration would leave the total below 40.
  for (const systems::SoundCall& c : peer_.SoundLog()) registered += c.op == SOUND_OP_REGISTER && c.result == 1;
  EXPECT_EQ(registered, 40);
  // Handles run from 1 in registration order, so 1 and 40 are the first and last channels.
  EXPECT_EQ(peer_.Sound().NameOf(1), "STEST");
  EXPECT_EQ(peer_.Sound().NameOf(40), "TCAS_AURAL_TCASSYSTEMTESTFAIL");
  // With the log cleared here, the stops counted below come from the unload alone.
  peer_.Sound().ClearLog();
  ASSERT_TRUE(sim_.UnloadModule("acsys"));
  int stopped = 0;
  for (const systems::SoundCall& c : peer_.SoundLog()) stopped += c.op == SOUND_OP_STOP && c.result == 1;
  EXPECT_EQ(stopped, 40);
}

TEST_F(AcsysGpwsModuleTest, OnlyTheModulesOwnSoundsRegister) {
  std::string error;
  ASSERT_NE(sim_.LoadModule(avtest::ModuleDir() / "acsys.so", &error), nullptr) << error;
  SoundControlService sound = peer_.Block()->services()->soundControl;
  int32_t handle = 0, state = 0;
  void* acsys = GetModuleHandleA("acsys.so");
  ASSERT_NE(acsys, nullptr);
  EXPECT_EQ(sound(acsys, &handle, &state, SOUND_OP_REGISTER, "SMINIMUMS", 0), 1);
  // More than 1000 bytes starting with RIFF shows that real wave data was found, not just a name
  // accepted.
  EXPECT_GT(peer_.Sound().WaveOf(handle).size(), 1000u);
  EXPECT_EQ(std::string(peer_.Sound().WaveOf(handle).begin(), peer_.Sound().WaveOf(handle).begin() + 4), "RIFF");
  // The handle still holds the value for SMINIMUMS. Zeroing it lets the last check show that a
  // refused registration hands out no handle.
  handle = 0;
  EXPECT_EQ(sound(acsys, &handle, &state, SOUND_OP_REGISTER, "SNOSUCHSOUND", 0), 0);
  EXPECT_EQ(handle, 0);
}

TEST_F(AcsysGpwsModuleTest, TheAuralTrackPlacesEachSoundAtItsTime) {
  LoadAndRun();
  sim_.Advance(500);
  SoundControlService sound = peer_.Block()->services()->soundControl;
  int32_t handle = 0, state = 0;
  ASSERT_EQ(sound(GetModuleHandleA("acsys.so"), &handle, &state, SOUND_OP_REGISTER, "SS10", 0), 1);
  const std::vector<unsigned char>& wave = peer_.Sound().WaveOf(handle);
  // Both plays share one wave, the second starting 2000 ms after the first.
  const sim::TrackPlay plays[] = {{0, &wave}, {2000, &wave}};
  const fs::path file = root_.Path() / "track.wav";
  std::string error;
  ASSERT_TRUE(sim::WriteAuralTrack({std::begin(plays), std::end(plays)}, file, &error)) << error;
  std::ifstream in(file, std::ios::binary);
  const std::vector<unsigned char> track((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(track.size(), 44u);
  // Header bytes 24 to 26 are the low three bytes of the little-endian sample rate. The size check
  // below takes off the 44-byte header and counts two bytes a sample.
  const uint32_t rate = track[24] | track[25] << 8 | track[26] << 16;
  // Two seconds of silence-or-sound, then the second copy: at least 2 s plus one sound long.
  EXPECT_GT((track.size() - 44) / 2, 2 * rate);
  EXPECT_EQ(std::string(track.begin(), track.begin() + 4), "RIFF");
}

TEST_F(AcsysGpwsModuleTest, DescentCalloutsWithMinimumsAtTheDecisionHeight) {
  LoadAndRun();
  Systems().decisionHeight = 200;
  // Flaps and gear are set fully down so that no configuration alert mixes with the callouts.
  sim_.SetToken(simtoken::kFlapHandle.id, 16383);
  sim_.SetToken(simtoken::kGearHandle.id, 16383);
  std::vector<std::string> heard;
  for (double h = 2700; h >= 0; h -= 10) {
    HalfSecondAt(h);
    for (const std::string& s : Played()) heard.push_back(s);
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"SS2500", "SS500", "SS400", "SS300", "SMINIMUMS", "SS100", "SS50",
                                             "SS40", "SS30", "SS20", "SS10"}));
}

TEST_F(AcsysGpwsModuleTest, WhileTheAircraftDoesNotMoveGpwsIsSilent) {
  LoadAndRun();
  sim_.SetToken(simtoken::kRadioAltitudeM.id, (1000 + 17.0) * 0.3048);
  // The token is scaled by 0.7689 to give feet per minute, so -5000 is written as about -6503.
  sim_.SetToken(simtoken::kVerticalSpeed.id, -5000 / 0.7689);  // sink rate pull up, were it moving
  // Six seconds is twelve ticks, longer than the 4.8 s repeat of the pull-up (86.4 ticks at 18
  // Hz), so the silence can't be a gap between repeats.
  sim_.Advance(6000);
  EXPECT_TRUE(Played().empty());
  // Two ticks of movement give one sound, because the second falls well inside the repeat
  // interval.
  for (int i = 0; i < 2; ++i) HalfSecondAt(1000);
  EXPECT_EQ(Played(), (std::vector<std::string>{"SSINKRATEPULLUP"}));
  EXPECT_EQ(Systems().gpwsWarning, 1);
  // On the ground: silent, the warning flag cleared; the self test still sounds.
  sim_.SetToken(simtoken::kOnGround.id, 1);
  // The module clears the request once it is served, so one request gives one self test.
  Systems().gpwsTestRequest = 1;
  HalfSecondAt(1000);
  EXPECT_EQ(Played(), (std::vector<std::string>{"STEST"}));
  EXPECT_EQ(Systems().gpwsWarning, 0);
  EXPECT_EQ(Systems().gpwsTestRequest, 0);
}

TEST_F(AcsysGpwsModuleTest, TcasTestWithAFailedIrsSoundsTheFailAuralAfterTwelveSeconds) {
  LoadAndRun();
  sim_.SetToken(simtoken::kOnGround.id, 1);  // on the ground the test results still sound
  const struct {
    int32_t source;
    const char* heard;
  } cases[] = {{0, "TCAS_AURAL_TCASSYSTEMTESTOK"}, {7, "TCAS_AURAL_TCASSYSTEMTESTFAIL"}};
  IrsRecord& irs = *peer_.Block()->irs();
  // Only IRS 0 gets a heading and position, so source 0 passes the test and source 7 fails it.
  irs.irsHeading[0] = 90.0;
  irs.irsLatitude[0] = 47.0;
  irs.irsLongitude[0] = -122.0;
  for (const auto& c : cases) {
    // A source index outside 0..2 is no valid IRS.
    irs.irsSourceCapt = c.source;
    Systems().tcasTest = 1;
    // The two advances bracket the twelve seconds: nothing at 11 s, the result heard and the
    // request cleared by 13.5 s. The cleared request also lets the next case start afresh.
    sim_.Advance(11000);
    EXPECT_TRUE(Played().empty()) << c.source;
    EXPECT_EQ(Systems().tcasTest, 1);
    sim_.Advance(2500);
    EXPECT_EQ(Played(), (std::vector<std::string>{c.heard})) << c.source;
    EXPECT_EQ(Systems().tcasTest, 0);
  }
}

}  // namespace
