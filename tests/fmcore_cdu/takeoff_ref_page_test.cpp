// TAKEOFF REF by keys on the sample world: RTE 1 KSEA 16L to KPDX active, PERF
// INIT complete with GR WT 300.0 (tanks 100.0), the OAT 15 from the simulator;
// the takeoff speed task fills the speeds as the entries clear them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cdu_harness.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/sim/sim_tokens.h"
#include "fmcore/state/cdu_page_ids.h"

namespace {

// Types entries on TAKEOFF REF key by key and checks the cells drawn, the values kept in the
// active performance record and the scratchpad messages. SetUp brings each test to the page with
// an active route, weights and a simulator OAT, but with flaps and CG still open. Tests tick the
// harness before reading the screen, since entries and tokens set in between reach it that way. A
// refused entry leaves its message in the scratchpad, so it is cleared before the next one.
class TakeoffRefPageTest : public ::testing::Test {
 protected:
  TakeoffRefPageTest() : cdu(CduWorld::kSample) {}

  void SetUp() override {
    cdu.SetToken(simtoken::kOutsideAirTemperature, 15);
    cdu.LoadFuel();
    cdu.Tick(3);
    cdu.Press("RTE");
    cdu.Enter("SEAPDX3", "3R");
    cdu.Press("6R");
    cdu.Press("EXEC");
    // A fatal assertion in SetUp keeps the test body from running on a half-prepared world.
    ASSERT_EQ(cdu.State().activeRouteState, RTE1_ACTIVE) << cdu.Screen();
    cdu.Press("INIT_REF");
    ASSERT_EQ(cdu.PageId(), PAGE_PERF_INIT) << cdu.Screen();
    // Gross weight 300.0 less the 100.0 in the tanks leaves a zero fuel weight of 200.0.
    cdu.Enter("300", "1L");
    cdu.Enter("20", "4L");
    cdu.Enter("100", "2R");
    cdu.Enter("FL350", "1R");
    ASSERT_EQ(cdu.Scratchpad(), "") << cdu.Screen();
    cdu.Press("INIT_REF");
    ASSERT_EQ(cdu.PageId(), PAGE_TAKEOFF_REF) << cdu.Screen();
    cdu.Tick();
  }

  void Clear() {
    // The cap of 30 presses ends the loop even if the scratchpad never empties; the next check
    // then fails instead of the test hanging.
    for (int i = 0; i < 30 && !cdu.Scratchpad().empty(); ++i) cdu.Press("CLR");
  }
  void ExpectSpeeds(const char* v1, const char* vr, const char* v2) {
    EXPECT_EQ(cdu.Cell(2, 4), v1) << cdu.Screen();
    EXPECT_EQ(cdu.Cell(4, 4), vr);
    EXPECT_EQ(cdu.Cell(6, 4), v2);
  }
  // Typed as the key pad has it: "-" is the +/- key's first press.
  void EnterSigned(const std::string& text, const std::string& key) {
    for (char c : text) cdu.Press(c == '-' ? "+/-" : std::string(1, c));
    cdu.Press(key);
  }
  // Cell text alone cannot tell a small-font default or prompt from a large-font entry, so the
  // font is read separately.
  int32_t Font(int r, int c) { return cdu.Block().cduScreen()->cells[r][c].font; }

  CduHarness cdu;
};

TEST_F(TakeoffRefPageTest, OpensWithTheRouteRunwayTheGrossWeightAndComplete) {
  EXPECT_EQ(cdu.Cell(0, 2), "TAKEOFF REF") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(0, 4), "1/2    ");
  EXPECT_EQ(cdu.Cell(2, 0), "##") << "FLAPS boxes";
  // The literal is split after \xB0 because a following "c" would be read as another hex digit of
  // the escape.
  EXPECT_EQ(cdu.Cell(4, 0), " - -\xB0" "c TO");
  EXPECT_EQ(cdu.Cell(6, 0), " - -%");
  EXPECT_EQ(cdu.Cell(8, 0), "16L / - - - - FT");
  EXPECT_EQ(cdu.Cell(8, 2), "300.0");
  EXPECT_EQ(cdu.Cell(8, 4), "- - - . - ");
  EXPECT_EQ(cdu.Cell(12, 4), "COMPLETE");
  ExpectSpeeds("- - - ", "- - - ", "- - - ");
}

TEST_F(TakeoffRefPageTest, FlapsFillTheSpeedsAndAChangeDeletesThem) {
  cdu.Enter("15", "1L");
  cdu.Tick(2);
  EXPECT_EQ(cdu.Cell(2, 0), " 15\xB0") << cdu.Screen();
  ExpectSpeeds("128 ", "133 ", "142 ");
  cdu.Enter("5", "1L");
  // The new flap setting removes the speeds at once; the ticks that follow fill in those for flaps
  // 5.
  EXPECT_EQ(cdu.Scratchpad(), "TAKEOFF SPEEDS DELETED");
  cdu.Tick(2);
  ExpectSpeeds("132 ", "140 ", "148 ");
  Clear();
  for (const char* refused : {"10", "25", "0", "100"}) {
    cdu.Enter(refused, "1L");
    EXPECT_EQ(cdu.Scratchpad(), "INVALID ENTRY") << refused;
    Clear();
  }
  // None of the refused values has replaced the accepted 5.
  EXPECT_EQ(cdu.PerfAct().takeoffFlaps, 5);
  cdu.Press("1L");
  EXPECT_EQ(cdu.Scratchpad(), "5") << "copy-down";
}

TEST_F(TakeoffRefPageTest, DeletedV1ShowsTheReferenceSpeedPrompt) {
  cdu.Enter("5", "1L");
  cdu.Tick(2);
  cdu.Press("DEL");
  cdu.Press("1R");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(1, 4), "REF V1 ") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(2, 4), "132 > ");
  EXPECT_EQ(cdu.Cell(1, 2), "    REF");
  // The reference speeds stay known after V1 is deleted, and this column shows them while a speed
  // is missing.
  EXPECT_EQ(cdu.Cell(2, 2), "    132");
  EXPECT_EQ(cdu.Cell(6, 2), "    148");
  // 89 and 90 straddle the lowest V1 taken.
  cdu.Enter("89", "1R");
  EXPECT_EQ(cdu.Scratchpad(), "INVALID ENTRY");
  Clear();
  cdu.Enter("90", "1R");
  cdu.Tick();
  EXPECT_EQ(cdu.PerfAct().v1, 90);
  EXPECT_EQ(cdu.Cell(1, 4), "V1 ");
  EXPECT_EQ(cdu.Cell(1, 2), "") << "the REF column goes once all three are set";
}

TEST_F(TakeoffRefPageTest, RunwayAndPositionShift) {
  cdu.Enter("5", "1L");
  cdu.Tick(2);
  cdu.Enter("36R", "4L");
  EXPECT_EQ(cdu.Scratchpad(), "NOT IN DATABASE");
  Clear();
  cdu.Enter("16R", "4L");
  EXPECT_EQ(cdu.Scratchpad(), "");
  // The record holds the runway as soon as the key is pressed; only the drawn line waits for the
  // tick.
  EXPECT_STREQ(cdu.PerfAct().takeoffRunway, "16R");
  EXPECT_EQ(cdu.PerfAct().v1, 132) << "a runway alone keeps the speeds";
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(8, 0), "16R / - - - FT") << cdu.Screen();
  cdu.Enter("/9901", "4L");
  EXPECT_EQ(cdu.Scratchpad(), "INVALID ENTRY");
  Clear();
  cdu.Enter("/500", "4L");
  // Unlike the runway alone, a position shift does drop the speeds.
  EXPECT_EQ(cdu.Scratchpad(), "TAKEOFF SPEEDS DELETED");
  Clear();
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(8, 0), "16R / +0500 FT") << cdu.Screen();

  cdu.SetToken(simtoken::kWeightUnit, 1);  // kilograms
  cdu.Tick();
  cdu.Enter("/300", "4L");
  // With the unit switched, the shift is typed in metres and kept in whole feet: 300 x 3.28084 =
  // 984.25, so 984.
  EXPECT_EQ(cdu.PerfAct().positionShift, 984);
  Clear();
  cdu.Press("4L");
  EXPECT_EQ(cdu.Scratchpad(), "16R/984");
}

TEST_F(TakeoffRefPageTest, CgGivesTheTrimWithinSevenToThirtySeven) {
  cdu.Enter("22", "3L");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(6, 0).substr(0, 5), " 22% ") << cdu.Screen();
  EXPECT_NE(cdu.PerfAct().stabTrim, 0.0f);
  // One step outside each end of the accepted range.
  for (const char* refused : {"6", "38"}) {
    cdu.Enter(refused, "3L");
    EXPECT_EQ(cdu.Scratchpad(), "INVALID ENTRY") << refused;
    Clear();
  }
  // A ZFW change since the entry turns the line into the small prompt.
  cdu.PerfAct().zfw += 1.0f;
  cdu.Tick(2);
  EXPECT_EQ(cdu.Cell(6, 0), " < 22%") << cdu.Screen();
  EXPECT_EQ(Font(6, 0), CDU_FONT_SMALL);
}

// 3L on an empty scratchpad enters the CG again for the trim at today's weight;
// a one-digit CG comes down padded ("%2.0f") and is still taken.
TEST_F(TakeoffRefPageTest, CgEnteredAgainGivesTheTrimAtTodaysWeight) {
  for (const char* cg : {"8", "22"}) {
    cdu.Enter(cg, "3L");
    ASSERT_EQ(cdu.Scratchpad(), "") << cg;
    // Kept for comparison: the same CG must give another trim once the weight has changed.
    const float trim = cdu.PerfAct().stabTrim;
    cdu.PerfAct().zfw -= 40.0f;  // the weights task makes the gross weight of it
    cdu.Tick(2);
    cdu.Press("3L");
    EXPECT_EQ(cdu.Scratchpad(), "") << "CG " << cg << ": " << cdu.Screen();
    EXPECT_EQ(cdu.State().messageShown, 0) << cg;
    EXPECT_EQ(cdu.PerfAct().cg, static_cast<float>(std::atoi(cg)));
    EXPECT_NE(cdu.PerfAct().stabTrim, trim) << "the trim follows the new weight, CG " << cg;
    // Puts the weight back so that the second CG starts from the same state as the first.
    cdu.PerfAct().zfw += 40.0f;
    cdu.Tick(2);
  }
}

TEST_F(TakeoffRefPageTest, SubPageTwoWindSlopeAndReferenceOat) {
  cdu.Press("NEXT_PAGE");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(0, 4), "2/2    ") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(4, 4), "1000 FT ");
  // Small font marks the 1000 FT default; the typed 1500 turns large.
  EXPECT_EQ(Font(4, 4), CDU_FONT_SMALL);
  cdu.Enter("1500", "2R");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(4, 4), "1500 FT ");
  EXPECT_EQ(Font(4, 4), CDU_FONT_LARGE);

  cdu.Enter("270/10", "3L");
  cdu.Tick(2);
  EXPECT_EQ(cdu.Cell(6, 0), " 270\xB0 /10 KT") << cdu.Screen();
  // Runway 16L points roughly south, so a west wind of 10 kt is mostly crosswind from the right
  // with a slight tailwind.
  EXPECT_EQ(cdu.Cell(8, 0), " 3KT T  9KT R") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(8, 4), "408.0");
  EXPECT_EQ(cdu.Cell(10, 4), " 15\xB0" "c ");

  cdu.Enter("U2.1", "5L");
  EXPECT_EQ(cdu.Scratchpad(), "INVALID ENTRY");
  Clear();
  // Slope and condition can be entered separately: /W leaves the slope at U0.0, and D2 afterwards
  // keeps WET.
  cdu.Enter("/W", "5L");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(10, 0), " U0.0 / WET") << cdu.Screen();
  cdu.Enter("D2", "5L");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(10, 0), " D2.0 / WET") << cdu.Screen();

  // -55 is one degree below the lowest value taken, and 15F carries a unit letter the line
  // refuses.
  for (const char* refused : {"-55", "15F"}) {
    EnterSigned(refused, "5R");
    EXPECT_EQ(cdu.Scratchpad(), "INVALID ENTRY") << refused;
    Clear();
  }
  EnterSigned("-54", "5R");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(10, 4), "-54\xB0" "c ") << cdu.Screen();

  cdu.SetToken(simtoken::kWeightUnit, 1);
  cdu.Tick(2);
  // The same weight in thousands of kilograms: 408.0 x 0.45359 = 185.07, shown as 185.1.
  EXPECT_EQ(cdu.Cell(8, 4), "185.1");
}

}  // namespace
