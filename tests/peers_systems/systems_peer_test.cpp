#include "peers/systems/systems_peer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "host/win/host.h"
#include "tests/support/sim_folder.h"

namespace {

class SystemsPeerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::Reset();
    // Must come before a test saves a flight: the save is given a relative path, and its file is
    // looked for under root_.
    root_.MakeCurrent();
    // A fatal failure here keeps the test body from running, so Block() is not dereferenced on a
    // peer that never started.
    ASSERT_TRUE(peer_.Start());
  }
  void TearDown() override { peer_.Stop(); }

  // Valid only while the peer runs. After Stop() the pointer is null, so a test that stops the
  // peer asks peer_.Block() instead.
  SystemsBlock& Block() { return *peer_.Block(); }

  // The simulator's folder, where a saved flight's file is written.
  avtest::TempSimFolder root_;
  // Declared after root_ and so destroyed before it.
  systems::SystemsPeer peer_;
};

TEST_F(SystemsPeerTest, ServesExactlyTheSlotsItOwns) {
  // Checked both ways: a listed slot must be filled and one not listed, such as 9, must be null. A
  // slot added to the peer has to be added here too.
  const int owned[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 13, 14, 15, 16, 19, 22, 25, 27, 28};
  for (int n = 0; n < SYSTEMS_SLOT_COUNT; ++n) {
    const bool isOwned = std::find(std::begin(owned), std::end(owned), n) != std::end(owned);
    EXPECT_EQ(Block().slot[n] != nullptr, isOwned) << "slot " << n;
  }
  const SystemsServiceRecord& services = *Block().services();
  EXPECT_NE(services.pollKeyBinding, nullptr);
  EXPECT_NE(services.matchKeyBinding, nullptr);
  EXPECT_NE(services.soundControl, nullptr);
}

TEST_F(SystemsPeerTest, StartsPoweredWithIrsInNavAndNoPosition) {
  const ElectricalRecord& electrical = *Block().electrical();
  EXPECT_EQ(electrical.leftBusPower, ELECTRICAL_POWERED);
  EXPECT_EQ(electrical.cduLightPower, ELECTRICAL_POWERED);
  const IrsRecord& irs = *Block().irs();
  for (int unit = 0; unit < IRS_COUNT; ++unit) {
    EXPECT_EQ(irs.irsMode[unit], IRS_MODE_NAV);
    // Not a valid position until the simulator stand-in sets one.
    EXPECT_GT(irs.irsLatitude[unit], 90.0);
    EXPECT_GT(irs.irsLongitude[unit], 180.0);
    EXPECT_GT(irs.irsHeading[unit], 360.0);
  }
  const SystemsRecord& systems = *Block().systems();
  EXPECT_EQ(systems.eadiBrightness, 32);
  EXPECT_EQ(systems.ehsiBrightness, 32);
  EXPECT_EQ(systems.eicasBrightness, 32);
  EXPECT_LT(systems.payloadOverride, 0);
  EXPECT_EQ(Block().services()->notReady, 0);
}

TEST_F(SystemsPeerTest, AnswersTheBindingMessagesOnTheMainWindow) {
  HWND window = FindWindowA("FS98MAIN", nullptr);
  ASSERT_EQ(window, peer_.Window());
  EXPECT_NE(GetModuleHandleA("MRVN"), nullptr);
  EXPECT_EQ(SendMessageA(window, SYSTEMS_MSG_GET_VERSION, 0, 0), SYSTEMS_MIN_VERSION);
  // The block's address itself is the message result, so it is of use only within this process.
  EXPECT_EQ(SendMessageA(window, SYSTEMS_MSG_GET_BLOCK, 0, 0), reinterpret_cast<LRESULT>(&Block()));

  // Both switches act on a peer that is already running; the same window changes its answers
  // without a restart.
  peer_.SetVersion(250);
  peer_.SetAnswerNullBlock(true);
  EXPECT_EQ(SendMessageA(window, SYSTEMS_MSG_GET_VERSION, 0, 0), 250);
  EXPECT_EQ(SendMessageA(window, SYSTEMS_MSG_GET_BLOCK, 0, 0), 0);
}

TEST_F(SystemsPeerTest, StopTakesAwayWindowAndModule) {
  peer_.Stop();
  EXPECT_EQ(FindWindowA("FS98MAIN", nullptr), nullptr);
  EXPECT_EQ(GetModuleHandleA("MRVN"), nullptr);
  EXPECT_EQ(peer_.Block(), nullptr);
  // The same object can start again after a stop. It is left running for TearDown to stop.
  EXPECT_TRUE(peer_.Start());
}

TEST_F(SystemsPeerTest, OnlyOnePeerRunsAtATime) {
  systems::SystemsPeer second;
  EXPECT_FALSE(second.Start());
  // Start is no harmless repeat: it also fails on the peer that is already running.
  EXPECT_FALSE(peer_.Start());
}

TEST_F(SystemsPeerTest, KeyMessageFromAnotherThreadWaitsForTheMainLoop) {
  // Registering the same string gives the same message number, which is how the test and the peer
  // agree on it. The text must match exactly.
  const UINT keyMessage = RegisterWindowMessageA("WkqRRog:Uwm9");
  ASSERT_EQ(keyMessage, peer_.KeyMessage());
  HWND window = peer_.Window();
  std::atomic<LRESULT> sent{-1};
  // A send to another thread's window blocks until that thread serves it, so it needs a thread of
  // its own. The 117 in wParam comes out as commandCode.
  std::thread sender([&] { sent = SendMessageA(window, keyMessage, 117, 0); });

  while (host::PendingCrossThreadSends() == 0) std::this_thread::yield();
  EXPECT_EQ(Block().services()->commandCode, 0);  // not served off the main thread
  host::PumpMessages();
  // Joining before the pump would hang: the sender waits for a message that only this thread can
  // serve.
  sender.join();

  EXPECT_EQ(sent.load(), 1);
  EXPECT_EQ(Block().services()->commandCode, 117);
  EXPECT_EQ(Block().services()->commandValue, 0.0);
}

TEST_F(SystemsPeerTest, ScriptedPressesAreReportedOncePerPress) {
  SystemsServiceRecord& services = *Block().services();
  void* taxi = KeyBindingEntry(Block().keyBindings(), KEYBIND_LIGHT_TAXI);
  ASSERT_TRUE(peer_.PressBinding(KEYBIND_LIGHT_TAXI));
  ASSERT_TRUE(peer_.PressBinding(KEYBIND_LIGHT_TAXI));

  // Presses are counted, not merged: two presses give 1, 1 and then 0.
  EXPECT_EQ(services.pollKeyBinding(taxi, 1), 1);
  EXPECT_EQ(services.pollKeyBinding(taxi, 1), 1);
  EXPECT_EQ(services.pollKeyBinding(taxi, 1), 0);
}

TEST_F(SystemsPeerTest, RefusesOffsetsThatAreNoEntry) {
  for (int32_t offset : {-4, 2, 0x2f4, 100000}) {
    EXPECT_FALSE(peer_.PressBinding(offset)) << offset;
    EXPECT_FALSE(peer_.AssignKey(offset, 0, 'A')) << offset;
  }
}

TEST_F(SystemsPeerTest, SoundServiceHandsOutHandlesAndLogsEveryCall) {
  SoundControlService sound = Block().services()->soundControl;
  // Only the address of this variable matters; the log must hand it back as moduleInstance.
  int instance = 0;
  int32_t handle[2] = {0, 0};
  int32_t state[2] = {-1, -1};

  EXPECT_EQ(sound(&instance, &handle[0], &state[0], SOUND_OP_REGISTER, "STEST", 0), 1);
  EXPECT_EQ(sound(&instance, &handle[1], &state[1], SOUND_OP_REGISTER, "BANK_ANGLE", 0), 1);
  EXPECT_EQ(sound(nullptr, &handle[1], &state[1], SOUND_OP_PLAY, nullptr, SOUND_FLAGS_PLAY), 1);
  EXPECT_EQ(state[1], systems::SOUND_STATE_PLAYING);
  EXPECT_EQ(sound(nullptr, &handle[1], &state[1], SOUND_OP_STOP, nullptr, 0), 1);
  EXPECT_EQ(state[1], systems::SOUND_STATE_STOPPED);
  // A handle that was never given out: the call returns 0 but is still logged.
  int32_t unknown = 77;
  EXPECT_EQ(sound(nullptr, &unknown, &state[0], SOUND_OP_PLAY, nullptr, SOUND_FLAGS_PLAY), 0);
  EXPECT_EQ(sound(&instance, nullptr, nullptr, SOUND_OP_REGISTER, "SMINIMUMS", 0), 0);

  EXPECT_NE(handle[0], 0);
  EXPECT_NE(handle[0], handle[1]);
  EXPECT_EQ(peer_.Sound().NameOf(handle[1]), "BANK_ANGLE");
  const auto& log = peer_.SoundLog();
  // Six calls, the two refused ones included. A null name is logged as an empty string and a null
  // handle pointer as handle 0.
  ASSERT_EQ(log.size(), 6u);
  struct Expected {
    int32_t op, handle;
    const char* name;
    int32_t flags, result;
  } expected[] = {
      {SOUND_OP_REGISTER, handle[0], "STEST", 0, 1},
      {SOUND_OP_REGISTER, handle[1], "BANK_ANGLE", 0, 1},
      {SOUND_OP_PLAY, handle[1], "", SOUND_FLAGS_PLAY, 1},
      {SOUND_OP_STOP, handle[1], "", 0, 1},
      {SOUND_OP_PLAY, 77, "", SOUND_FLAGS_PLAY, 0},
      {SOUND_OP_REGISTER, 0, "SMINIMUMS", 0, 0},
  };
  for (size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].op, expected[i].op) << i;
    EXPECT_EQ(log[i].handle, expected[i].handle) << i;
    EXPECT_EQ(log[i].name, expected[i].name) << i;
    EXPECT_EQ(log[i].flags, expected[i].flags) << i;
    EXPECT_EQ(log[i].result, expected[i].result) << i;
  }
  EXPECT_EQ(log[0].moduleInstance, &instance);
}

TEST_F(SystemsPeerTest, FlightRequestsCarryThePathOnlyWhenItFits) {
  // The field needs room for the terminating zero, so SIZE - 1 characters fit and SIZE do not. A
  // path with a zero inside would read back as just "Tr", so it is refused as well.
  struct Case {
    bool save;
    std::string path;
    bool accepted;
  } cases[] = {
      {true, "FLIGHTS\\Trip.FLT", true},
      {false, std::string(FLIGHT_FILE_PATH_SIZE - 1, 'x'), true},
      {true, std::string(FLIGHT_FILE_PATH_SIZE, 'y'), false},
      {false, std::string("Tr\0ip.FLT", 9), false},
  };
  SystemsRecord& systems = *Block().systems();
  for (const Case& c : cases) {
    systems.flightSavedFlag = systems.flightLoadedFlag = 0;
    // Filled without a terminator, so the read-back below matches only if the peer writes its own,
    // and a refused path shows as an untouched 'z'.
    std::memset(systems.flightFilePath, 'z', sizeof(systems.flightFilePath));
    const bool accepted = c.save ? peer_.RequestFlightSave(c.path) : peer_.RequestFlightLoad(c.path);

    EXPECT_EQ(accepted, c.accepted) << c.path;
    EXPECT_EQ(c.save ? systems.flightSavedFlag : systems.flightLoadedFlag, c.accepted ? 1 : 0);
    EXPECT_EQ(c.save ? systems.flightLoadedFlag : systems.flightSavedFlag, 0);
    if (c.accepted) {
      EXPECT_EQ(std::string(systems.flightFilePath), c.path);
      // The name is fixed because Trip.FLT is the only accepted save in the table; another such
      // row would need its own check.
      if (c.save) { EXPECT_TRUE(std::filesystem::is_regular_file(root_ / "FLIGHTS" / "Trip.FLT")) << "in the simulator's folder"; }
    } else {
      EXPECT_EQ(systems.flightFilePath[0], 'z') << "a refused path leaves the field alone";
    }
  }
}

TEST_F(SystemsPeerTest, SettersReachTheirRecords) {
  peer_.Put(501, 2.5);
  peer_.SetNotReady(1);
  peer_.SetPower(0);
  EXPECT_TRUE(peer_.SetIrsMode(2, IRS_MODE_ALIGN));
  EXPECT_TRUE(peer_.SetIrsPosition(1, 51.5, -0.25));
  EXPECT_TRUE(peer_.SetIrsHeading(0, 271.0));
  // Units run from 0 to 2, so 3 and -1 are refused.
  EXPECT_FALSE(peer_.SetIrsMode(3, IRS_MODE_NAV));
  EXPECT_FALSE(peer_.SetIrsPosition(-1, 0.0, 0.0));

  EXPECT_EQ(Block().services()->commandCode, 501);
  EXPECT_EQ(Block().services()->commandValue, 2.5);
  EXPECT_EQ(Block().services()->notReady, 1);
  EXPECT_EQ(Block().electrical()->leftBusPower, 0);
  // One SetPower call reaches several power fields, not just the left bus.
  EXPECT_EQ(Block().electrical()->displayPowerFo, 0);
  EXPECT_EQ(Block().irs()->irsMode[2], IRS_MODE_ALIGN);
  EXPECT_EQ(Block().irs()->irsMode[1], IRS_MODE_NAV);
  EXPECT_EQ(Block().irs()->irsLatitude[1], 51.5);
  EXPECT_EQ(Block().irs()->irsLongitude[1], -0.25);
  EXPECT_EQ(Block().irs()->irsHeading[0], 271.0);
}

// Does without the fixture, whose SetUp would already have a peer running with the window and
// module present. The block exists even when no client can find it.
TEST(SystemsPeerSwitches, WithoutWindowOrModuleNothingIsFound) {
  host::Reset();
  systems::SystemsPeer peer;
  ASSERT_TRUE(peer.Start({.createWindow = false, .registerModule = false}));
  EXPECT_EQ(FindWindowA("FS98MAIN", nullptr), nullptr);
  EXPECT_EQ(GetModuleHandleA("MRVN"), nullptr);
  EXPECT_NE(peer.Block(), nullptr);
}

}  // namespace
