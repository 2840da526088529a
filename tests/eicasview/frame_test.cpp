// The EICAS frame in the loaded module: the gauge, install clamp and fade,
// blanking, instances and panels, the V row, the update bits and the records it
// may do without, read back from the drawn frames and the shared records.
#include <gtest/gtest.h>

#include "tests/eicasview/eicas_world.h"

namespace {

using avtest::EicasWorld;
using gfx::PrimitiveKind;

// The cyan of the "N1" label at a brightness.
gfx::Argb CyanAt(int brightness) {
  return gfx::MakeArgb(0, static_cast<uint8_t>(200 * brightness / 32), static_cast<uint8_t>(255 * brightness / 32));
}

gfx::Argb LabelColour(EicasWorld& e, const std::string& instance = "EICAS") {
  const gfx::Primitive* label = e.w.Text(instance, "N1");
  return label ? label->colour : 0;
}

TEST(EicasGaugeTest, OneDisplayElementAtItsDesignSize) {
  EicasWorld e(false);
  sim::GaugeInstance* g = e.w.Open("EICAS", "EICAS", "CP");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->gaugeName, "EICAS");
  ASSERT_EQ(g->elements.size(), 1u);
  EXPECT_EQ(g->elements[0].width, 320);
  EXPECT_EQ(g->elements[0].height, 290);
  EXPECT_EQ(g->elements[0].image_flags & 0xFFFFu, 0x24u);
}

// Install came before the connect that copies the block: the first instance has
// no record to clamp and used to read through a null pointer. It now leaves the
// knob alone and starts at 5; later installs clamp the knob and take it.
TEST(EicasGaugeTest, InstallClampsOnlyWithABoundRecord) {
  EicasWorld e(false);
  e.Sys().eicasBrightness = 40;
  e.w.Open("EICAS", "EICAS", "CP");
  EXPECT_EQ(e.Sys().eicasBrightness, 40) << "no record was bound at the first install";
  e.w.Draw();
  EXPECT_EQ(LabelColour(e), CyanAt(6)) << "one step up from 5 toward the knob, limited to 32";

  struct Case {
    int32_t knob, clamped;
  } cases[] = {{-3, 5}, {40, 32}, {17, 17}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.knob);
    e.Sys().eicasBrightness = c.knob;
    e.w.Open("EICAS", "EICAS_FO", "FO");
    EXPECT_EQ(e.Sys().eicasBrightness, c.clamped);
    e.w.Draw();
    EXPECT_EQ(LabelColour(e), CyanAt(c.clamped)) << "every instance shares the one state";
    e.w.Sim().CloseGauge("EICAS_FO");
  }
}

TEST(EicasGaugeTest, FadesFromFiveToFullInTwentySevenFrames) {
  EicasWorld e(false);
  e.w.Open("EICAS", "EICAS", "CP");
  for (int frame = 1; frame <= 27; ++frame) {
    e.w.Draw();
    ASSERT_EQ(LabelColour(e), CyanAt(5 + frame)) << "frame " << frame;
  }
  e.w.Draw();
  EXPECT_EQ(LabelColour(e), CyanAt(32));
}

TEST(EicasGaugeTest, UnpoweredOrFailedDisplayIsBlackAndFadesUpFromFiveAgain) {
  EicasWorld e;
  ASSERT_EQ(LabelColour(e), CyanAt(32));
  struct Case {
    int32_t power;
    int failByte;
    bool black;
  } cases[] = {{1, -1, true}, {0, -1, true}, {2, 4, true}, {2, 0, false}, {2, 1, false}, {2, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "power " << c.power << " fail byte " << c.failByte);
    e.w.Electrical().displayPowerCapt = c.power;
    if (c.failByte >= 0) e.Sys().displayFailFlags[c.failByte] = 1;
    e.w.Draw();
    EXPECT_EQ(e.OnlyBlack(), c.black);
    e.w.Electrical().displayPowerCapt = 2;
    if (c.failByte >= 0) e.Sys().displayFailFlags[c.failByte] = 0;
    e.w.Draw();
    EXPECT_EQ(LabelColour(e), CyanAt(c.black ? 6 : 32));
    e.w.Draw(30);
  }
}

// Every instance follows the captain's display power (kept as the display does).
TEST(EicasGaugeTest, FirstOfficerInstanceUsesTheCaptainsDisplayPower) {
  EicasWorld e;
  e.w.Open("EICAS", "EICAS_FO", "FO");
  e.w.Electrical().displayPowerFo = 1;
  e.w.Draw();
  EXPECT_NE(e.w.Text("EICAS_FO", "N1"), nullptr);
  e.w.Electrical().displayPowerFo = 2;
  e.w.Electrical().displayPowerCapt = 1;
  e.w.Draw();
  EXPECT_TRUE(e.OnlyBlack("EICAS_FO"));
}

TEST(EicasGaugeTest, VirtualCockpitDrawsNothingWhileAPanelIsOpen) {
  EicasWorld e(false);
  e.w.Open("EICAS", "EICAS_VC", "VC");
  e.w.Open("EICAS", "EICAS_CP", "CP");
  e.w.Draw();
  EXPECT_FALSE(e.w.DrewAnything("EICAS_VC"));
  EXPECT_TRUE(e.w.DrewAnything("EICAS_CP"));
  e.w.Sim().CloseGauge("EICAS_CP");
  e.w.Open("EICAS", "EICAS_FO", "FO");
  e.w.Draw();
  EXPECT_FALSE(e.w.DrewAnything("EICAS_VC"));
  e.w.Sim().CloseGauge("EICAS_FO");
  e.w.Draw();
  EXPECT_NE(e.w.Text("EICAS_VC", "N1"), nullptr);
}

TEST(EicasGaugeTest, VRowAtTheBottomLeftOnlyWhileTheMarkIsShown) {
  EicasWorld e;
  EXPECT_EQ(e.Text("V V V V V V V"), nullptr);
  e.Sys().eicasMarkShown = 1;
  e.w.Draw();
  const gfx::Primitive* row = e.Text("V V V V V V V");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->colour, avtest::kCyan);
  EXPECT_NEAR(row->anchor.x, 0.02 * 320, 1e-9);
  EXPECT_NEAR(row->anchor.y, 0.98 * 290, 1e-9);
  EXPECT_EQ(row->options.h, gfx::HAlign::kLeft);
  EXPECT_EQ(row->options.v, gfx::VAnchor::kBottom);
  // Drawn in every frame, not only when the values change.
  e.w.Draw();
  EXPECT_NE(e.Text("V V V V V V V"), nullptr);
  e.Sys().eicasMarkShown = 0;
  e.Sys().eicasMarkValue = 3;
  e.w.Draw();
  EXPECT_EQ(e.Text("V V V V V V V"), nullptr);
}

TEST(EicasGaugeTest, EachInstanceClearsOnlyItsOwnUpdateBit) {
  EicasWorld e;
  e.Alerts().updateBits = 1 | 2 | 4;
  e.w.Draw();
  EXPECT_EQ(e.Alerts().updateBits, 2 | 4);
  e.w.Open("EICAS", "EICAS_FO", "FO");
  e.w.Draw();
  EXPECT_EQ(e.Alerts().updateBits, 4);
}

TEST(EicasGaugeTest, NothingDrawnWithoutTheFmcPointers) {
  EicasWorld e(false);
  void* kept = e.w.Block().slot[SLOT_FMC_POINTERS];
  e.w.Block().slot[SLOT_FMC_POINTERS] = nullptr;
  e.w.Open("EICAS", "EICAS", "CP");
  e.w.Block().slot[SLOT_FMC_POINTERS] = kept;
  e.w.Draw(2);
  EXPECT_FALSE(e.w.DrewAnything("EICAS"));
}

// The frame tested only the systems record and the FMC pointers before reading
// the electrical, alert, arm, IRS, anti-ice and autoflight records: a missing
// one crashed it. Now no electrical record is a black display; without any of
// the others the rest is drawn.
TEST(EicasGaugeTest, MissingRecordsFallBackInsteadOfEndingTheFrame) {
  struct Case {
    SystemsSlot slot;
    bool black;
  } cases[] = {{SLOT_ELECTRICAL, true},      {SLOT_ALERTS, false}, {SLOT_AUTOTHROTTLE_ARM, false},
               {SLOT_IRS, false},            {SLOT_ANTI_ICE, false}, {SLOT_AUTOFLIGHT, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "slot " << c.slot);
    EicasWorld e(false);
    e.Alerts().alertPage = 3;
    e.AntiIce().engineAntiIceLeft = 1;
    void* kept = e.w.Block().slot[c.slot];
    e.w.Block().slot[c.slot] = nullptr;
    e.w.Open("EICAS", "EICAS", "CP");
    e.w.Block().slot[c.slot] = kept;
    e.w.Draw();
    EXPECT_EQ(e.OnlyBlack(), c.black);
    if (c.black) continue;
    EXPECT_NE(e.Text("N1"), nullptr);
    EXPECT_NE(e.Text("EGT"), nullptr);
    EXPECT_EQ(e.Text(" PAGE 3") != nullptr, c.slot != SLOT_ALERTS);
    EXPECT_EQ(e.Text("TAI") != nullptr, c.slot != SLOT_ANTI_ICE);
  }
}

}  // namespace
