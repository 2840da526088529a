// NAV RADIO by keys on the sample world: VOR lines tuned by ident, frequency and
// frequency/course, the tuning modes, the radial from the received station and
// the PRESELECT texts; the screen rows as the pilot reads them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "cdu_harness.h"
#include "common/fmc/nav_radio_record.h"
#include "common/systems/efis_settings.h"

namespace {

// Drives the NAV RADIO page through the CDU harness: keys go in, ticks let the FMC work and
// repaint, and the checks read both the screen cells and the shared NavRadioRecord. The fixture
// writes the autoflight tuning modes, the EFIS modes and the nearby stations straight into the
// shared block, standing in for the other modules. A change made there reaches the screen only
// after a tick, so the tests tick between writing a record and reading a cell.
class NavRadioPageTest : public ::testing::Test {
 protected:
  NavRadioPageTest() : cdu(CduWorld::kSample) {}

  void SetUp() override {
    // Both EFIS on MAP, so the radio panel leaves the FMC's frequencies alone.
    Systems().efisSettings[0].mode = EFIS_MODE_MAP;
    Systems().efisSettings[1].mode = EFIS_MODE_MAP;
    // Mode 2 makes the receivers manually tuned and mode 1 lets the page take entries. Each needs
    // its own tick to be noticed before the page is opened.
    SetModes(2);
    cdu.Tick();
    SetModes(1);
    cdu.Tick();
    cdu.Press("NAV_RAD");
    ASSERT_EQ(cdu.Cell(0, 2), "NAV RADIO") << cdu.Screen();
  }

  void SetModes(int32_t mode) {
    cdu.Block().autoflight()->vorTuneModeLeft = mode;
    cdu.Block().autoflight()->vorTuneModeRight = mode;
  }
  NavRadioRecord& Radio() { return *cdu.State().navRadio; }
  SystemsRecord& Systems() { return *cdu.Block().systems(); }
  // Fills one slot of the received stations. The frequency is in MHz and must match the tuned one,
  // the bearing is in radians, and snprintf keeps the ident terminated within its field.
  void SetStation(int i, const char* ident, int32_t kind, float frequency, float bearing) {
    NearbyNavaid& n = Systems().nearbyNavaids[i];
    std::snprintf(n.ident, sizeof n.ident, "%s", ident);
    n.kind = kind;
    n.frequency = frequency;
    n.bearing = bearing;
  }
  // After a refusal the first CLR removes the message and brings the typed text back, so more
  // presses follow until nothing is left.
  void Clear() {
    cdu.Press("CLR");
    while (!cdu.Scratchpad().empty()) cdu.Press("CLR");
  }

  CduHarness cdu;
};

TEST_F(NavRadioPageTest, AnIdentTunesTheNearestVorNeverTheNdbAndTheReceivedStationShowsItsRadial) {
  cdu.Enter("SEA", "1L");
  EXPECT_FLOAT_EQ(Radio().leftFrequency, 116.80f);
  EXPECT_EQ(Radio().leftTuning, TUNE_ENTERED);
  // 400 lies outside 0 to 359 and marks an entry without a course, so the row checked below shows
  // none.
  EXPECT_EQ(Radio().leftCourse, 400);
  EXPECT_EQ(cdu.Scratchpad(), "");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(2, 0), " 116.80  R") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(4, 1), "") << "no radial without a station";

  // The radial is the bearing turned round by 180 degrees: 0.1 rad is 5.7 degrees, which gives
  // 185.7, shown as 186.
  SetStation(0, "SEA", 3, 116.80f, 0.1f);
  cdu.Tick(2);
  EXPECT_EQ(cdu.Cell(2, 0), " 116.80    R   SEA") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(4, 1), "  186") << cdu.Screen();

  // The right receiver, ident first, and a bearing of 4.0 rad.
  cdu.Enter("117.95/090", "1R");
  // Here the sum passes 360: 4.0 rad is 229.2 degrees, plus 180 is 409.2, less 360 is 49.2, shown
  // as 049.
  SetStation(1, "ABC", 3, 117.95f, 4.0f);
  cdu.Tick(2);
  EXPECT_EQ(Radio().rightCourse, 90);
  EXPECT_EQ(cdu.Cell(2, 4), "ABC   R    117.95 ") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(4, 3), "049  ") << cdu.Screen();
}

TEST_F(NavRadioPageTest, VorLineEntriesTakenOrRefused) {
  struct Case {
    const char* text;
    const char* message;  // empty: taken
    float frequency;      // afterwards
  };
  // The rows run in order on one receiver, so a refused row expects the frequency of the last one
  // taken. 108.0 and 117.95 are the ends of the band and are accepted; 108 without a decimal point
  // is looked up as an ident instead.
  const Case cases[] = {
      {"113.9/25", "INVALID ENTRY", 0.0f}, {"117.95", "", 117.95f},          {"117.96", "INVALID ENTRY", 117.95f},
      {"108", "NOT IN DATABASE", 117.95f}, {"108.0", "", 108.0f},            {"107.95", "INVALID ENTRY", 108.0f},
      {"ABCD", "INVALID ENTRY", 108.0f},    {"113.90/360", "", 113.90f},
  };
  Radio().leftFrequency = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const float before = Radio().leftFrequency;
    cdu.Enter(c.text, "1L");
    if (c.message[0] == 0) {
      EXPECT_EQ(cdu.Scratchpad(), "");
      EXPECT_EQ(Radio().leftTuning, TUNE_ENTERED);
    } else {
      EXPECT_EQ(cdu.Scratchpad(), c.message);
      EXPECT_FLOAT_EQ(Radio().leftFrequency, before);
      Clear();
    }
    // Only the first row has 0 here; the comparison with the value before the entry already covers
    // it.
    if (c.frequency != 0.0f) {
      EXPECT_FLOAT_EQ(Radio().leftFrequency, c.frequency);
    }
  }
  EXPECT_EQ(Radio().leftCourse, 0) << "360 is stored as 0";

  // DELETE hands a tuned receiver back to auto-tuning.
  cdu.Press("DEL");
  cdu.Press("1L");
  EXPECT_EQ(Radio().leftTuning, TUNE_AUTO);
  cdu.Tick();
  // Only the first ten characters are compared, up to the tuning letter, which has gone from R to
  // A.
  EXPECT_EQ(cdu.Cell(2, 0).substr(0, 10), " 113.90  A") << cdu.Screen();
}

TEST_F(NavRadioPageTest, InhibitedAndManualReceiversTakeNoEntry) {
  SetModes(0);
  cdu.Tick();
  // With a frequency present, the dashes can only come from the inhibited mode and not from an
  // empty record.
  Radio().leftFrequency = 113.9f;
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(2, 0), " - - - - - -") << cdu.Screen();
  cdu.Enter("SEA", "1L");
  EXPECT_EQ(cdu.Scratchpad(), "SEA") << "an inhibited receiver posts nothing";
  EXPECT_FLOAT_EQ(Radio().leftFrequency, 113.9f);
  Clear();

  SetModes(2);
  cdu.Tick();
  cdu.Enter("SEA", "1L");
  EXPECT_EQ(cdu.Scratchpad(), "MANUALLY TUNED");
  EXPECT_EQ(Radio().leftTuning, TUNE_MANUAL);
  Clear();
  cdu.Press("DEL");
  cdu.Press("1L");
  EXPECT_EQ(cdu.Scratchpad(), "") << "DELETE while manual only clears";
  EXPECT_EQ(Radio().leftTuning, TUNE_MANUAL);
}

TEST_F(NavRadioPageTest, PreselectKeepsTheTextAsTypedAndCopiesItDown) {
  EXPECT_EQ(cdu.Cell(12, 0), "   - - - - - -") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(12, 4), "- - - - - -   ") << cdu.Screen();
  cdu.Enter("108", "6L");
  EXPECT_STREQ(Radio().preselectLeft, "108");
  cdu.Enter("117.95/360", "6R");
  EXPECT_STREQ(Radio().preselectRight, "117.95/360");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(12, 0), "   108") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(12, 4), "117.95/360   ") << cdu.Screen();

  cdu.Enter("ABCD", "6L");
  EXPECT_EQ(cdu.Scratchpad(), "INVALID ENTRY");
  cdu.Press("6L");  // acts only without a message
  EXPECT_EQ(cdu.Scratchpad(), "INVALID ENTRY");
  Clear();

  // With an empty scratchpad the line key copies the stored text down, ready to be entered on a
  // VOR line.
  cdu.Press("6R");
  EXPECT_EQ(cdu.Scratchpad(), "117.95/360");
  EXPECT_EQ(cdu.ScratchpadLength(), 10);
}

// A preselect text that fills its field without a terminator (another module
// may write the published record) is read only up to the field's end.
TEST_F(NavRadioPageTest, AnUnterminatedPreselectStaysWithinItsField) {
  std::memset(Radio().preselectLeft, 'A', sizeof Radio().preselectLeft);
  std::memset(Radio().preselectRight, 'B', sizeof Radio().preselectRight);
  cdu.Tick(2);
  EXPECT_EQ(cdu.Cell(12, 0), "   " + std::string(15, 'A')) << cdu.Screen();
  cdu.Press("6L");
  EXPECT_EQ(cdu.Scratchpad(), std::string(15, 'A'));
}

}  // namespace
