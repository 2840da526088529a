// The flight mode annunciator in the loaded module: the words of both layouts,
// the change boxes and strike lines, the decision height with its alert and
// the systems module's reset requests.
#include <gtest/gtest.h>

#include <string>

#include "common/sim/sim_tokens.h"
#include "tests/adiview/eadi_primitives.h"
#include "tests/support/display_world.h"

namespace eadi_annunciations_test {

using avtest::DisplayWorld;
using namespace eaditest;

// Draws the EADI in a loaded adiview module and inspects the primitives it leaves on the canvas.
// Tests write the shared autoflight and systems data or simulator tokens, draw one or more frames,
// then look up words, boxes and lines by text, colour and place. Change boxes, the blink and the
// arming of the decision height alert all advance with drawn frames, so the number and order of
// Draw calls is part of each test. Option bit 0x1 selects the tape layout and its absence the
// classic one.
constexpr double W = 304, H = 258;
// Feet per minute in one raw unit of the vertical speed token. Tests divide by it to set a rate:
// -700 ft/min becomes about -910 raw.
constexpr double FPM_PER_RAW = 0.7689;

class EadiAnnunciationTest : public ::testing::Test {
 protected:
  // Starts high and with no decision height, since a negative one draws no DH text. A test that
  // wants the alert sets its own height and then descends.
  void SetUp() override {
    w.Autoflight().radioAltitude = 3000;
    w.Systems().decisionHeight = -1;
    w.Open("EADI", "EADI", "CP");
    w.Draw(27);
  }
  // Green rectangles: the change boxes.
  std::vector<const gfx::Primitive*> Boxes() {
    std::vector<const gfx::Primitive*> out;
    for (const gfx::Primitive* p : w.Canvas("EADI").OfKind(gfx::PrimitiveKind::kRectangle))
      if (p->pen && p->pen->argb == GREEN) out.push_back(p);
    return out;
  }
  // Whether a box surrounds the text's rectangle.
  bool Boxed(const gfx::Primitive* text) {
    // A box is matched to a word by position alone: its centre must fall on the text's anchor.
    for (const gfx::Primitive* b : Boxes())
      if (Near(b->rect.Center(), text->anchor, 1e-6)) return true;
    return false;
  }
  DisplayWorld w{"adiview"};
};

TEST_F(EadiAnnunciationTest, VnavSubmodeChangeBoxesThePitchWordFor89Frames) {
  w.Autoflight().fdSwitchCapt = 1;
  w.Autoflight().pitchMode = PITCH_MODE_VNAV;
  w.Systems().pitchSubmode = PITCH_SUBMODE_VNAV_SPD;
  // Entering VNAV boxes the pitch word as well. Ninety frames outlast that box, so a box seen
  // later can only come from the submode change.
  w.Draw(90);  // the box of the change to VNAV has gone
  const gfx::Primitive* spd = w.Text("EADI", "VNAV SPD");
  ASSERT_NE(spd, nullptr);
  EXPECT_FALSE(Boxed(spd));
  EXPECT_EQ(spd->colour, GREEN);

  w.Systems().pitchSubmode = PITCH_SUBMODE_VNAV_PTH;
  // Frame 1 is the one that first sees the new submode and already counts as boxed, so the box
  // shows in frames 1 to 89 and is gone in frame 90.
  for (int frame = 1; frame <= 90; ++frame) {
    w.Draw();
    const gfx::Primitive* pth = w.Text("EADI", "VNAV PTH");
    ASSERT_NE(pth, nullptr);
    EXPECT_EQ(Boxed(pth), frame <= 89) << "frame " << frame;
  }
}

// Autothrottle mode 8 takes its word from the pitch mode: GA with pitch 7, N1 with pitch 6. With
// the flight director switch off and status 1 or 2 the pitch and roll words are hidden. The FL CH
// expected in the fifth row is therefore the autothrottle's, as pitch mode 2 would read V/S.
TEST_F(EadiAnnunciationTest, WordsShownBySwitchAndStatus) {
  struct Case {
    int32_t fd, afds, atMode, pitchMode, rollMode;
    std::vector<std::string> shown, hidden;
  } cases[] = {
      {1, 3, 8, 7, 3, {"GA", "LNAV", "CMD"}, {"N1"}},
      {1, 3, 8, 6, 3, {"N1", "TO", "LNAV", "CMD"}, {"GA"}},
      {0, 1, 4, 4, 3, {"SPD"}, {"VNAV", "LNAV", "FD", "CMD"}},
      {1, 1, 4, 1, 2, {"SPD", "ALT HLD", "HDG SEL", "FD"}, {}},
      {0, 2, 5, 2, 1, {"FL CH", "CWS"}, {"V/S", "HDG HLD"}},
      {0, 1, 4, 7, 7, {"SPD"}, {}},
  };
  // The GA count after the loop reads the frame drawn for the last row, so that row has to stay
  // last. There the autothrottle shows SPD, which leaves one GA for pitch and one for roll.
  for (const Case& c : cases) {
    w.Autoflight().fdSwitchCapt = c.fd;
    w.Autoflight().afdsStatus = c.afds;
    w.Autoflight().autothrottleMode = c.atMode;
    w.Autoflight().pitchMode = c.pitchMode;
    w.Autoflight().rollMode = c.rollMode;
    w.Draw();
    SCOPED_TRACE(::testing::Message() << "fd " << c.fd << " afds " << c.afds << " at " << c.atMode << " pitch "
                                      << c.pitchMode << " roll " << c.rollMode);
    for (const std::string& s : c.shown) EXPECT_FALSE(w.Texts("EADI", s).empty()) << s;
    for (const std::string& s : c.hidden) EXPECT_TRUE(w.Texts("EADI", s).empty()) << s;
  }
  // A go-around shows its pitch and roll words whatever the switches say.
  EXPECT_EQ(w.Texts("EADI", "GA").size(), 2u);
}

TEST_F(EadiAnnunciationTest, ClassicPlacesAndTheAutothrottleLabelWithItsOptionBit) {
  w.Autoflight().fdSwitchCapt = 1;
  w.Autoflight().autothrottleMode = AT_MODE_SPD;
  w.Autoflight().pitchModeArmed = PITCH_MODE_GS;
  w.Autoflight().rollMode = ROLL_MODE_LOC;
  w.Autoflight().afdsStatus = AFDS_CMD;
  for (uint32_t bits : {0x0u, 0x4u}) {
    w.Systems().optionBits = bits;
    w.Draw();
    EXPECT_EQ(w.Text("EADI", "A/T") != nullptr, bits == 0x4u) << "options " << bits;
  }
  const gfx::Primitive* spd = w.Text("EADI", "SPD");
  ASSERT_NE(spd, nullptr);
  const double charW = 0.6 * 16 * 304 / 280.0, lineH = 1.15 * 16 * 304 / 280.0;
  EXPECT_NEAR(spd->anchor.x, 2 + 1.5 * charW, 1e-6);
  EXPECT_NEAR(spd->anchor.y, 0.78 * H + lineH / 2, 1e-6);
  const gfx::Primitive* gs = w.Text("EADI", "G/S");
  ASSERT_NE(gs, nullptr);
  EXPECT_EQ(gs->colour, WHITE);
  const gfx::Primitive* loc = w.Text("EADI", "LOC");
  ASSERT_NE(loc, nullptr);
  EXPECT_NEAR(loc->anchor.x, W - 2 - 4 - 1.5 * charW, 1e-6);
  EXPECT_EQ(loc->options.h, gfx::HAlign::kRight);
}

TEST_F(EadiAnnunciationTest, TapeColumnsWithPaddedWordsAndStrikes) {
  w.Systems().optionBits = 0x1 | 0x4;
  w.Autoflight().fdSwitchCapt = 1;
  w.Autoflight().autothrottleMode = AT_MODE_SPD;
  w.Autoflight().pitchMode = PITCH_MODE_SPD;
  w.Autoflight().rollModeArmed = ROLL_MODE_LNAV;
  w.Autoflight().rollMode = ROLL_MODE_HDG_SEL;
  w.Autoflight().afdsStatus = AFDS_CMD;
  w.Autoflight().rollModeStrike = 1;
  w.Draw();
  struct Case {
    const char* text;
    double x, y;
  } cases[] = {{"  SPD  ", 0.05, 1}, {"  A/T", 0.05, 0.07 * H}, {"  SPD  ", 0.31, 1}, {"HDG SEL", 0.6, 1},
               {" LNAV  ", 0.6, 0.07 * H}, {"CMD", 0.86, 1}};
  for (const Case& c : cases) {
    // "  SPD  " is drawn twice, by the autothrottle at 0.05 and by pitch at 0.31, so the text
    // alone does not identify a word. All matches are tried against the expected corner.
    bool found = false;
    for (const gfx::Primitive* t : w.Texts("EADI", c.text))
      if (std::fabs(t->rect.x - c.x * W) < 1e-6 && std::fabs(t->rect.y - c.y) < 1e-6) found = true;
    EXPECT_TRUE(found) << c.text;
  }
  for (double x : {0.30, 0.59, 0.85})
    EXPECT_NE(LineBetween(w, "EADI", WHITE, {x * W, 0}, {x * W, 0.1 * H}), nullptr) << x;
  // The struck roll word: an amber line through its middle, edge to edge.
  const gfx::Primitive* roll = w.Text("EADI", "HDG SEL");
  ASSERT_NE(roll, nullptr);
  EXPECT_NE(LineBetween(w, "EADI", AMBER, {roll->rect.x, roll->rect.Center().y},
                        {roll->rect.Right(), roll->rect.Center().y}),
            nullptr);
  EXPECT_EQ(Lines(w, "EADI", AMBER).size(), 1u) << "the pitch word is not struck";
}

TEST_F(EadiAnnunciationTest, ClassicStrikeLinesThroughTheActiveWords) {
  w.Autoflight().fdSwitchCapt = 1;
  w.Autoflight().pitchMode = PITCH_MODE_ALT_HLD;
  w.Autoflight().rollMode = ROLL_MODE_HDG_SEL;
  w.Draw();
  // With no strike set there is no amber line at all, so the two counted at the end must both be
  // strikes.
  EXPECT_TRUE(Lines(w, "EADI", AMBER).empty());
  w.Autoflight().pitchModeStrike = 1;
  w.Autoflight().rollModeStrike = 1;
  w.Draw();
  const gfx::Primitive* pitch = w.Text("EADI", "ALT HLD");
  const gfx::Primitive* roll = w.Text("EADI", "HDG SEL");
  ASSERT_NE(pitch, nullptr);
  ASSERT_NE(roll, nullptr);
  EXPECT_NE(LineBetween(w, "EADI", AMBER, {pitch->rect.x, pitch->rect.Center().y},
                        {pitch->rect.Right(), pitch->rect.Center().y}),
            nullptr);
  // The roll word's line runs on to the display's right edge.
  EXPECT_NE(LineBetween(w, "EADI", AMBER, {roll->rect.x, roll->rect.Center().y}, {W - 2, roll->rect.Center().y}),
            nullptr);
  EXPECT_EQ(Lines(w, "EADI", AMBER).size(), 2u);
}

// The systems module asks for a reset by adding 10000; the next drawn frame
// takes it off, once, and (in the air) cancels the alert until the aircraft is
// again above the decision height plus 75 ft.
TEST_F(EadiAnnunciationTest, ResetRequestAcknowledgedOnceAndRearmsAbove) {
  w.Systems().decisionHeight = 10200;
  w.Draw();
  EXPECT_EQ(w.Systems().decisionHeight, 200);
  EXPECT_NE(w.Text("EADI", "DH200"), nullptr);
  // This second frame is what arms the alert again: the frame that takes a request off leaves it
  // disarmed. Without it the descent to 190 ft would show no alert.
  w.Draw();
  EXPECT_EQ(w.Systems().decisionHeight, 200) << "acknowledged once";
  EXPECT_EQ(w.Texts("EADI", "DH10200").size(), 0u);
  // Armed again at 3000 ft: the descent through 200 fires it.
  w.Autoflight().radioAltitude = 190;
  w.SetToken(simtoken::kVerticalSpeed, -700 / FPM_PER_RAW);
  w.Draw();
  const gfx::Primitive* dh = w.Text("EADI", "DH200");
  ASSERT_NE(dh, nullptr);
  EXPECT_EQ(dh->colour, AMBER);
  EXPECT_NEAR(dh->font.size, 18 * 304 / 280.0, 1e-4);
  EXPECT_EQ(w.Text("EADI", " 190")->colour, AMBER) << "the radio altitude turns amber too";

  // A reset with the alert showing at 150 ft cancels it until above 275 ft.
  w.Autoflight().radioAltitude = 150;
  // The reset arrives at 150 ft with the alert showing. The rearming height is 200 + 75 = 275 ft,
  // so 260 ft below is not enough and 280 ft is.
  w.Systems().decisionHeight = 10200;
  w.Draw();
  EXPECT_EQ(w.Systems().decisionHeight, 200);
  EXPECT_EQ(w.Text("EADI", "DH200")->colour, GREEN);
  w.Autoflight().radioAltitude = 260;
  w.Draw();
  w.Autoflight().radioAltitude = 150;
  w.Draw();
  EXPECT_EQ(w.Text("EADI", "DH200")->colour, GREEN) << "not above 275 ft since the reset";
  w.Autoflight().radioAltitude = 280;
  // The altitude is only sampled when a frame is drawn, so the climb needs its own Draw before the
  // descent. Going straight back to 150 ft would leave the alert disarmed.
  w.Draw();
  w.Autoflight().radioAltitude = 150;
  w.Draw();
  EXPECT_EQ(w.Text("EADI", "DH200")->colour, AMBER);
}

// Both sides draw every frame: the request is taken off by the first, once.
TEST_F(EadiAnnunciationTest, ResetRequestAcknowledgedOnceWithBothSidesOpen) {
  // Both displays share one systems block. If each took off 10000, the 10250 set below would end
  // at -9750 instead of 250.
  w.Open("EADI", "EADI_FO", "FO");
  for (uint32_t bits : {0x0u, 0x1u}) {
    w.Systems().optionBits = bits;
    w.Systems().decisionHeight = 10250;
    w.Draw();
    EXPECT_EQ(w.Systems().decisionHeight, 250) << "options " << bits;
    EXPECT_NE(w.Text("EADI", "DH250"), nullptr);
    EXPECT_NE(w.Text("EADI_FO", "DH250"), nullptr);
    w.Draw(3);
    EXPECT_EQ(w.Systems().decisionHeight, 250);
  }
}

TEST_F(EadiAnnunciationTest, AlertBlinksFiveOnFiveOffFor36TicksThenSteady) {
  w.Systems().decisionHeight = 200;
  w.SetToken(simtoken::kVerticalSpeed, -700 / FPM_PER_RAW);
  // Draws one frame at 3000 ft, above the rearming height of 275 ft, before the altitude drops.
  // The next value equals the decision height exactly, which is low enough to fire.
  w.Draw();
  w.Autoflight().radioAltitude = 200;
  for (int elapsed = 0; elapsed <= 45; ++elapsed) {
    w.Draw();
    // Each Draw is one tick, and tick 0 is the frame that fires. The letters vanish at ticks 5 to
    // 9, 15 to 19, 25 to 29 and 35 to 36, where the blink ends, and stay on from 37. The digits
    // remain throughout.
    const bool blank = elapsed <= 36 && (elapsed / 5) % 2 == 1;
    const gfx::Primitive* shown = w.Text("EADI", blank ? "  200" : "DH200");
    ASSERT_NE(shown, nullptr) << "tick " << elapsed;
    EXPECT_EQ(shown->colour, AMBER) << "tick " << elapsed;
  }
}

TEST_F(EadiAnnunciationTest, NoAlertInASlowDescentOrOnTheGround) {
  w.Systems().decisionHeight = 200;
  struct Case {
    double fpm, onGround;
  } cases[] = {{-100, 0}, {-700, 1}};
  for (const Case& c : cases) {
    // Each round begins with a frame in the air at 3000 ft, so the alert has the chance to arm.
    // Its absence at 150 ft is then due to the slow descent or the ground contact being tested.
    w.Autoflight().radioAltitude = 3000;
    w.SetToken(simtoken::kOnGround, 0);
    w.Draw();
    w.SetToken(simtoken::kVerticalSpeed, c.fpm / FPM_PER_RAW);
    w.SetToken(simtoken::kOnGround, c.onGround);
    w.Autoflight().radioAltitude = 150;
    w.Draw();
    const gfx::Primitive* dh = w.Text("EADI", "DH200");
    ASSERT_NE(dh, nullptr);
    EXPECT_EQ(dh->colour, GREEN) << c.fpm << " ft/min, ground " << c.onGround;
  }
}

// The number is padded to three places, so 50 reads "DH 50". A height of -1 draws nothing and is
// left as it is, not taken for a reset request.
TEST_F(EadiAnnunciationTest, DecisionHeightPlaceInEachLayoutAndNoneBelowZero) {
  w.Systems().decisionHeight = 50;
  struct Case {
    uint32_t bits;
    double y;
  } cases[] = {{0x0, 0}, {0x1, 0.85 * H}};
  for (const Case& c : cases) {
    w.Systems().optionBits = c.bits;
    w.Draw();
    EXPECT_NE(TextAt(w, "EADI", "DH 50", {0.95 * W, c.y}), nullptr) << c.bits;
  }
  w.Systems().decisionHeight = -1;
  w.Draw();
  EXPECT_EQ(w.Texts("EADI", "DH -1").size(), 0u);
  EXPECT_EQ(w.Systems().decisionHeight, -1);
}

}  // namespace
