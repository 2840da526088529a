// The hardware CDU build: the port from its settings file, the start and end
// sentences, and key sentences from the unit reaching the command mailbox.
#include <algorithm>
#include <string>
#include <vector>

#include "acsys/pcdu/cdu_key_queue.h"
#include "hardware_cdu_fixture.h"

namespace {

using avtest::FakeCduUnit;

const std::vector<std::string> kStartSentences = {"$PCDUSID,POWER,1*32", "$PCDUCLS*5E", "$PCDUSETV,2,GENERIC*75"};

TEST_F(HardwareCduTest, EmptyPortBecomesCom3InTheSettingsFileAndOpensThatPort) {
  for (bool fileExists : {false, true}) {
    if (fileExists) WritePort("");
    unit_.Attach("COM3");
    Load();
    EXPECT_NE(SettingsText().find("Port=COM3"), std::string::npos) << fileExists;
    EXPECT_EQ(unit_.Sentences(), kStartSentences) << fileExists;
    unit_.Clear();
    ASSERT_TRUE(sim_.UnloadModule("acsys"));
    EXPECT_TRUE(unit_.WaitForSentence("$PCDUSID,POWER,0*33"));
    EXPECT_EQ(host::OpenSyncObjectCount(), 0u);
    std::filesystem::remove_all(root_.Path() / "Marovan Didededivod");
    unit_.Clear();
  }
}

// A value longer than five characters was cut to the name of another port.
TEST_F(HardwareCduTest, PortValuesThatNameNoUnitLeaveTheLinkClosed) {
  const struct {
    const char* value;
    bool opens;
  } cases[] = {{"CO", false}, {"COM", false}, {"COM100", false}, {"COM10", true}, {"COM7", true}};
  for (const auto& c : cases) {
    WritePort(c.value);
    const std::string before = SettingsText();
    unit_.Attach(std::string(c.value).substr(0, 5));
    Load();
    Tick(2);
    EXPECT_EQ(!unit_.Sentences().empty(), c.opens) << c.value;
    EXPECT_EQ(host::OpenSyncObjectCount() != 0, c.opens) << c.value;
    EXPECT_EQ(SettingsText(), before) << c.value;
    ASSERT_TRUE(sim_.UnloadModule("acsys"));
    unit_.Detach();
    unit_.Clear();
  }
}

TEST_F(HardwareCduTest, PortNotMappedLeavesTheModuleWorkingAsThePlainBuild) {
  WritePort("COM4");  // nothing answers there
  Load();
  peer_.Put(191, 1);
  Tick(2);
  EXPECT_EQ(peer_.Block()->systems()->tcasMode, TCAS_MODE_TA_ONLY);
  EXPECT_EQ(host::OpenSyncObjectCount(), 0u);
}

class HardwareCduKeysTest : public HardwareCduTest {
 public:
  void SetUp() override {
    HardwareCduTest::SetUp();
    unit_.Attach("COM3");
    Load();
    ASSERT_TRUE(unit_.WaitForSentence("$PCDUSETV,2,GENERIC*75"));
  }
};

TEST_F(HardwareCduKeysTest, KeySentenceGivesItsCodeOnce) {
  ASSERT_TRUE(unit_.Send("$PCDUKEY,LS1*57\r\n"));
  EXPECT_EQ(NextKey(), 101);
  ASSERT_TRUE(unit_.Send("$PCDUKEY,CLR\r"));  // ended by CR, no checksum
  EXPECT_EQ(NextKey(), 169);                  // and no second 101 before it
}

TEST_F(HardwareCduKeysTest, EveryKeyNameGivesItsCode) {
  const struct {
    const char* name;
    int32_t code;
  } cases[] = {{"LS6", 106},    {"RS1", 107},    {"RS6", 112},    {"COMM11", 113}, {"COMM14", 116},
               {"COMM15", 117}, {"COMM25", 122}, {"COMM31", 123}, {"COMM32", 124}, {"COMM41", 125},
               {"COMM42", 126}, {"COMM26", 127}, {"1", 128},      {"9", 136},      {".", 137},
               {"0", 138},      {"-", 139},      {"A", 140},      {"Z", 165},      {"SP", 166},
               {"DEL", 167},    {"/", 168}};
  for (const auto& c : cases) {
    ASSERT_TRUE(unit_.SendKey(c.name));
    EXPECT_EQ(NextKey(), c.code) << c.name;
  }
}

// Each case is followed by a good CLR key: the case itself must give nothing.
TEST_F(HardwareCduKeysTest, BadSentencesSendNothing) {
  const std::string cases[] = {
      FakeCduUnit::Frame("PCDUKEY,SPX"),
      "$PCDUKEY,LS1*58\r\n",                                 // wrong checksum
      "$PCDUKEY,LS1*5G\r\n",                                 // not a hex digit
      FakeCduUnit::Frame("PCDUKEYXXX,LS1"),                  // 10-character address
      "$PCDUKEYXXX,LS1\r",
      FakeCduUnit::Frame("PCDUKEY,LS1," + std::string(252, 'A')),  // a 256-character field
      FakeCduUnit::Frame("PCDUKEX,LS1"),
      FakeCduUnit::Frame("PCDUKEY,ls1"),
      "PCDUKEY,LS1*57\r\n",                                  // no "$"
  };
  for (const std::string& bytes : cases) {
    ASSERT_TRUE(unit_.Send(bytes));
    ASSERT_TRUE(unit_.Send("$PCDUKEY,CLR\r"));
    EXPECT_EQ(NextKey(), 169) << bytes;
  }
  // The longest field that is still taken.
  ASSERT_TRUE(unit_.Send(FakeCduUnit::Frame("PCDUKEY,LS1," + std::string(251, 'A'))));
  EXPECT_EQ(NextKey(), 101);
}

TEST_F(HardwareCduKeysTest, SentencesSplitOrAfterGarbageStillParse) {
  const std::string ls2 = FakeCduUnit::Frame("PCDUKEY,LS2");
  for (size_t cut = 1; cut < ls2.size(); cut += 3) {
    ASSERT_TRUE(unit_.Send(ls2.substr(0, cut)));
    unit_.WaitUntil([] { return false; }, 2);  // let the reader take the first part
    ASSERT_TRUE(unit_.Send(ls2.substr(cut)));
    EXPECT_EQ(NextKey(), 102) << cut;
  }
  ASSERT_TRUE(unit_.Send("noise\r\n*7F,,\r\n" + FakeCduUnit::Frame("PCDUKEY,RS3")));
  EXPECT_EQ(NextKey(), 109);
}

// A "$" inside an unfinished sentence used to be taken as text, so the partial
// line swallowed the next good key.
TEST_F(HardwareCduKeysTest, SentenceAfterAPartialLineParses) {
  const std::string partials[] = {"$PCDUKEY,LS", "$PCDU", "$PCDUKEY,LS4*", "$PCDUKEY,LS4*5"};
  for (const std::string& partial : partials) {
    ASSERT_TRUE(unit_.Send(partial + FakeCduUnit::Frame("PCDUKEY,LS3")));
    EXPECT_EQ(NextKey(), 103) << partial;
  }
}

TEST_F(HardwareCduKeysTest, ModuleEndSendsPowerOffAndReleasesThePort) {
  unit_.Clear();
  ASSERT_TRUE(sim_.UnloadModule("acsys"));
  EXPECT_EQ(unit_.Sentences(), std::vector<std::string>{"$PCDUSID,POWER,0*33"});
  EXPECT_EQ(host::OpenSyncObjectCount(), 0u);
}

// Keys waiting for the mailbox while the module ends: they go with it, and the
// end still stops the reader and closes the port.
TEST_F(HardwareCduKeysTest, ModuleEndWithKeysWaitingEnds) {
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(unit_.SendKey("A"));
  ASSERT_TRUE(unit_.WaitUntilTaken());
  EXPECT_EQ(NextKey(), 140);
  ASSERT_TRUE(sim_.UnloadModule("acsys"));
  EXPECT_EQ(host::OpenSyncObjectCount(), 0u);
  EXPECT_EQ(host::PendingCrossThreadSends(), 0u);
}

// The systems module keeps one key in its mailbox until the FMC takes it: keys
// typed faster than that wait in the module, in order, and none is lost.
TEST_F(HardwareCduKeysTest, KeysTypedFastAllReachTheMailboxInOrder) {
  const struct {
    const char* what;
    bool oneWrite;
  } cases[] = {{"20 ms apart", false}, {"in one write", true}};
  for (const auto& c : cases) {
    if (c.oneWrite) {
      ASSERT_TRUE(unit_.Send(FakeCduUnit::Frame("PCDUKEY,A") + FakeCduUnit::Frame("PCDUKEY,B") +
                             FakeCduUnit::Frame("PCDUKEY,C")));
    } else {
      for (const char* key : {"A", "B", "C"}) {
        ASSERT_TRUE(unit_.SendKey(key));
        unit_.WaitUntil([] { return false; }, 20);  // the main loop is served meanwhile
      }
    }
    // No key is taken from the mailbox before all three have come in.
    ASSERT_TRUE(unit_.WaitUntilTaken());
    EXPECT_EQ(NextKeys(3), (std::vector<int32_t>{140, 141, 142})) << c.what;
    EXPECT_EQ(NextKey(300), 0) << c.what;
  }
}

// More keys at once than the module keeps: the newest are dropped, the kept
// ones reach the mailbox in order, and a debug-output line tells of the drop.
TEST_F(HardwareCduKeysTest, KeysBeyondAFullQueueAreDroppedAndTold) {
  const size_t kept = pcdu::CduKeyQueue::kCapacity;
  std::string bytes;
  std::vector<int32_t> expected;
  for (size_t i = 0; i < kept + 3; ++i) {
    const char letter = static_cast<char>('A' + i % 26);
    bytes += FakeCduUnit::Frame(std::string("PCDUKEY,") + letter);
    if (i < kept) expected.push_back(140 + letter - 'A');
  }
  ASSERT_TRUE(unit_.Send(bytes));
  ASSERT_TRUE(unit_.WaitUntilTaken());
  EXPECT_EQ(NextKeys(kept), expected);
  EXPECT_EQ(NextKey(300), 0);
  const std::vector<std::string>& lines = host::DebugOutput();
  const std::string told = "acsys: 3 hardware CDU key(s) dropped, 32 keys already waiting\n";
  EXPECT_EQ(std::count(lines.begin(), lines.end(), told), 1);
}

TEST_F(HardwareCduKeysTest, UnitVanishingMidSentenceEndsTheReaderAndNothingElse) {
  ASSERT_TRUE(unit_.Send("$PCDUKEY,LS"));
  unit_.Vanish();
  Tick(5);  // writes to the gone unit fail and are dropped
  peer_.Put(191, 1);
  Tick();
  EXPECT_EQ(peer_.Block()->systems()->tcasMode, TCAS_MODE_TA_ONLY);
  EXPECT_EQ(peer_.Block()->services()->commandCode, 0);
  ASSERT_TRUE(sim_.UnloadModule("acsys"));
  EXPECT_EQ(host::OpenSyncObjectCount(), 0u);
}

TEST_F(HardwareCduTest, PlainBuildOpensNoPortAndWritesNoSettings) {
  unit_.Attach("COM3");
  Load(avtest::ModuleDir() / "acsys.so");
  Tick(3);
  EXPECT_TRUE(unit_.Sentences().empty());
  EXPECT_EQ(host::OpenSyncObjectCount(), 0u);
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}

}  // namespace
