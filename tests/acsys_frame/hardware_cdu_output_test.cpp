// The hardware CDU build mirroring the FMC's screen and lamps on the unit.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/fmc/fmc_state_record.h"
#include "hardware_cdu_fixture.h"

namespace {

using Sent = std::vector<std::string>;

class HardwareCduOutputTest : public HardwareCduTest {
 public:
  void SetUp() override {
    HardwareCduTest::SetUp();
    std::memset(&state_, 0, sizeof state_);
    FmcPointerTable& pointers = *peer_.Block()->fmcPointers();
    pointers.pageId = &pageId_;
    pointers.fmcState = &state_;
    peer_.Block()->cduInput()->execLit = &execLit_;
    std::memset(Screen(), 0, sizeof *Screen());
    unit_.Attach("COM3");
    Load();
    Tick();  // the first output: an empty screen and the four lamps
    Bodies();
  }
  CduScreenBuffer* Screen() { return peer_.Block()->cduScreen(); }
  // A cell as fmcore fills it; the screen is marked for painting.
  void Put(int row, int column, const char* text, int32_t font = 0, int32_t align = 0) {
    CduCell& c = Screen()->cells[row][column];
    std::memset(c.text, 0, sizeof c.text);
    std::memcpy(c.text, text, std::min(std::strlen(text), sizeof c.text));
    c.font = font;
    c.align = align;
    *peer_.Block()->cduUpdateFlag() = 1;
  }

  int32_t pageId_ = 1;
  int32_t execLit_ = 0;
  FmcStateRecord state_;
};

TEST_F(HardwareCduOutputTest, NewPageSendsClearTitleSeparatorsAndEveryFilledCell) {
  Put(0, 2, "RTE 1");
  Put(0, 4, "1/2");
  Put(1, 0, "ORIGIN");
  Put(2, 0, "KSEA");
  Put(2, 4, "250/FL240", 104);  // "250/" small, "FL240" large
  Put(4, 1, "AB");
  Put(4, 4, "CRZ", 2);
  Put(5, 3, "VIA");
  Put(6, 0, "\x7F", 0, 4);
  Put(8, 0, "\x7E", 0, 3);
  Put(12, 4, "ACT>", 1004);
  Tick();
  const Sent expected = {
      "PCDUCLS",
      "PCDUPUTS,12,TIT,F3,S,0,RTE 1",
      "PCDUR6S,F2,S,0," + std::string(39, '-'),
      "PCDUPGE,F2,S,0,1/2",
      "PCDUL1S,F2,S,0,ORIGIN",
      "PCDUL1T,F3,S,0,KSEA",
      "PCDUR1T,F2,S,0,250/FL240",
      "PCDUPUTS,4,R1T,F3,S,0,FL240",
      "PCDUPUTS,8,L2T,F3,S,0,AB   ",
      "PCDUR2T,F2,S,0,CRZ",
      "PCDUL3T,F3,S,0,\x7F\x7F\x7F\x7F",
      "PCDUPUTS,24,L3S,F2,S,0,VIA",
      "PCDUL4T,F3,S,0,\x7F\x7F\x7F.\x7F",
      "PCDUR6T,F2,S,0,ACT>",
      "PCDUPUTS,0,R6T,F3,S,0,ACT>",
  };
  EXPECT_EQ(Bodies(), expected);

  Tick();  // the same screen again
  EXPECT_EQ(Bodies(), Sent{});

  Put(13, 0, "KPDX");
  Tick();
  EXPECT_EQ(Bodies(), Sent{"PCDUSPD,F3,S,0,KPDX"});
}

TEST_F(HardwareCduOutputTest, SeparatorLinesFollowThePage) {
  const struct {
    int32_t page;
    Sent separators;
  } cases[] = {
      {4, {}},
      {8, {"PCDUR5S,F2,S,0," + std::string(39, '-')}},
      {12, {"PCDUR3S,F2,S,0," + std::string(39, '-'), "PCDUR5S,F2,S,0," + std::string(39, '-')}},
      {29, {}},
      {2, {"PCDUR6S,F2,S,0," + std::string(39, '-')}},
  };
  for (const auto& c : cases) {
    pageId_ = c.page;
    Put(0, 2, ("PAGE " + std::to_string(c.page)).c_str());
    Tick();
    Sent expected = {"PCDUCLS", "PCDUPUTS,12,TIT,F3,S,0,PAGE " + std::to_string(c.page)};
    expected.insert(expected.end(), c.separators.begin(), c.separators.end());
    EXPECT_EQ(Bodies(), expected) << c.page;
  }
}

// Large part of a "first n small" right field: characters n to the end at
// column n (it used to be the last n characters at column len - n).
TEST_F(HardwareCduOutputTest, SmallFirstFontCodeSendsTheRestLargeFromColumnN) {
  const struct {
    const char* text;
    int32_t font;
    std::string large;
  } cases[] = {
      {"250/FL240", 104, "PCDUPUTS,4,R1T,F3,S,0,FL240"},
      {"ABC", 101, "PCDUPUTS,1,R1T,F3,S,0,BC"},
      {"XYZ", 110, "PCDUPUTS,3,R1T,F3,S,0,"},  // n above the length: clamped
      {"ABCDEF", 1002, "PCDUPUTS,0,R1T,F3,S,0,AB"},
      {"ABCDEFG", 1900, "PCDUPUTS,0,R1T,F3,S,0,ABCDEFG"},
  };
  for (const auto& c : cases) {
    Put(2, 4, c.text, c.font);
    Tick();
    EXPECT_EQ(Bodies(), (Sent{std::string("PCDUR1T,F2,S,0,") + c.text, c.large})) << c.text << " " << c.font;
  }
}

// Cells are shared memory: a text with no terminator and a box count past
// what a sentence holds must not read or write beyond their bounds.
TEST_F(HardwareCduOutputTest, UnterminatedTextAndHugeBoxCountsStayBounded) {
  Put(0, 2, "T");
  Tick();
  Bodies();
  CduCell& cell = Screen()->cells[2][0];
  std::memset(cell.text, 'X', sizeof cell.text);  // 40 bytes, no terminator
  cell.colour = 0x41414141;
  Put(4, 0, "\x7F", 0, 1 << 30);
  Put(6, 0, "\x7E", 0, -5);
  *peer_.Block()->cduUpdateFlag() = 1;
  Tick();
  const Sent bodies = Bodies();
  ASSERT_EQ(bodies.size(), 3u);
  EXPECT_EQ(bodies[0], "PCDUL1T,F3,S,0," + std::string(40, 'X'));
  EXPECT_EQ(bodies[1].substr(0, 15), "PCDUL2T,F3,S,0,");
  EXPECT_LE(bodies[1].size(), 15u + 24u);
  EXPECT_EQ(bodies[2], "PCDUL3T,F3,S,0,.\x7F");
}

TEST_F(HardwareCduOutputTest, LampsFollowTheirStatesAndAreDarkWithoutTheLeftBus) {
  execLit_ = 1;
  state_.messageShown = 1;
  peer_.Block()->autoflight()->fmcFailure = 2;
  peer_.Block()->electrical()->leftBusPower = 0;
  Tick();
  EXPECT_EQ(Bodies(), (Sent{"PCDUSID,POWER,0"}));  // the others were 0 already

  peer_.Block()->electrical()->leftBusPower = 2;
  Tick();
  EXPECT_EQ(Bodies(), (Sent{"PCDUSID,POWER,1", "PCDUSID,EXEC,1", "PCDUSID,MSG,1", "PCDUSID,FAIL,1"}));
  Tick();
  EXPECT_EQ(Bodies(), Sent{});

  execLit_ = 0;
  Tick();
  EXPECT_EQ(Bodies(), Sent{"PCDUSID,EXEC,0"});
}

TEST_F(HardwareCduOutputTest, FirstOutputSendsAllFourLampsDark) {
  ASSERT_TRUE(sim_.UnloadModule("acsys"));
  peer_.Block()->electrical()->leftBusPower = 0;
  execLit_ = 1;
  unit_.Clear();
  Load();
  Tick();
  EXPECT_EQ(Bodies(), (Sent{"PCDUSID,POWER,1", "PCDUCLS", "PCDUSETV,2,GENERIC", "PCDUSID,POWER,0", "PCDUSID,EXEC,0",
                              "PCDUSID,MSG,0", "PCDUSID,FAIL,0"}));
}

// A unit that stops reading fills the line: the tick drops what does not go
// and the unit gets the whole screen again once it reads.
TEST_F(HardwareCduOutputTest, UnitThatStopsReadingDoesNotStallAndCatchesUp) {
  unit_.StopReading();
  for (int tick = 0; tick < 40; ++tick) {
    pageId_ = 1 + tick % 20;
    for (int row = 0; row < CDU_ROWS; ++row)
      for (int column = 0; column < CDU_COLUMNS; ++column)
        Put(row, column, (std::to_string(tick) + std::string(30, static_cast<char>('A' + row))).c_str());
    Tick();
  }
  peer_.Put(191, 1);
  Tick();
  EXPECT_EQ(peer_.Block()->systems()->tcasMode, TCAS_MODE_TA_ONLY);

  unit_.ResumeReading();
  unit_.Clear();  // what was stuck in the line
  Put(13, 0, "AFTER");
  Tick();
  const Sent bodies = Bodies();
  ASSERT_FALSE(bodies.empty());
  // The whole screen again: a new page, its title, every cell and the scratchpad.
  const auto has = [&](const std::string& b) { return std::find(bodies.begin(), bodies.end(), b) != bodies.end(); };
  EXPECT_TRUE(has("PCDUCLS"));
  EXPECT_TRUE(has("PCDUPUTS,12,TIT,F3,S,0,39" + std::string(30, 'A')));
  EXPECT_TRUE(has("PCDUL6T,F3,S,0,39" + std::string(30, 'M')));
  EXPECT_TRUE(has("PCDUSPD,F3,S,0,AFTER"));
  EXPECT_TRUE(has("PCDUSID,POWER,1"));
  ASSERT_TRUE(sim_.UnloadModule("acsys"));
  EXPECT_EQ(host::OpenSyncObjectCount(), 0u);
}

}  // namespace

namespace {

TEST_F(HardwareCduOutputTest, ModuleEndWithAUnitThatStoppedReadingReturns) {
  unit_.StopReading();
  for (int tick = 0; tick < 20; ++tick) {
    for (int row = 0; row < CDU_ROWS; ++row)
      for (int column = 0; column < CDU_COLUMNS; ++column)
        Put(row, column, (std::to_string(tick) + std::string(30, static_cast<char>('a' + row))).c_str());
    Tick();
  }
  ASSERT_TRUE(sim_.UnloadModule("acsys"));
  EXPECT_EQ(host::OpenSyncObjectCount(), 0u);
}

}  // namespace
