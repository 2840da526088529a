// The EHSI's frame in the loaded module: instances and panels, binding,
// brightness, blanking, positions and the dispatch, read back from the
// primitives of the drawn frames.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host/gfx/image.h"
#include "host/win/host.h"
#include "hsiview/frame/ehsi_paint.h"
#include "tests/support/display_world.h"

namespace {

using avtest::DisplayWorld;
using gfx::PrimitiveKind;

// The green of the "HDG" label shows the brightness a frame was drawn with.
int DrawnBrightnessOf(DisplayWorld& w, const std::string& instance) {
  const gfx::Primitive* hdg = w.Text(instance, "HDG");
  if (hdg == nullptr) return -1;
  for (int k = 0; k <= 32; ++k)
    if (gfx::GreenOf(hdg->colour) == DimPart(255, k)) return k;
  return -2;
}

bool OnlyBlack(DisplayWorld& w, const std::string& instance) {
  const auto& prims = w.Canvas(instance).Primitives();
  return prims.size() == 1 && prims[0].kind == PrimitiveKind::kClear && prims[0].colour == gfx::MakeArgb(0, 0, 0);
}

// Both sides in the full-rose VOR mode.
void VorRose(DisplayWorld& w) {
  w.Systems().efisSettings[0].mode = EFIS_MODE_VOR;
  w.Systems().efisSettings[1].mode = EFIS_MODE_VOR;
}

class EhsiFrameTest : public ::testing::Test {
 protected:
  void SetUp() override { VorRose(w); }
  DisplayWorld w{"hsiview"};
};

// Install came before the connect that copies the block: a first instance
// clamped a null record. Now it keeps its start, and the fade's target is
// limited whatever the record holds.
TEST_F(EhsiFrameTest, InstallClampsABoundSettingAndAFirstInstanceStaysInRange) {
  w.Systems().ehsiBrightness = 40;
  w.Open("EHSI", "EHSI", "CP");
  EXPECT_EQ(w.Systems().ehsiBrightness, 40) << "no record was bound at the first install";
  w.Draw(30);
  EXPECT_EQ(DrawnBrightnessOf(w, "EHSI"), 32);

  struct Case {
    int32_t setting, clamped;
  } cases[] = {{-3, 5}, {40, 32}, {17, 17}};
  for (const Case& c : cases) {
    w.Systems().ehsiBrightness = c.setting;
    w.Open("EHSI", "EHSI_FO", "FO");
    EXPECT_EQ(w.Systems().ehsiBrightness, c.clamped) << "setting " << c.setting;
    w.Draw();
    EXPECT_EQ(DrawnBrightnessOf(w, "EHSI_FO"), c.clamped) << "setting " << c.setting;
    w.Sim().CloseGauge("EHSI_FO");
  }
}

TEST_F(EhsiFrameTest, FadesFromFiveToFullInTwentySevenFrames) {
  w.Systems().ehsiBrightness = 5;
  w.Open("EHSI", "EHSI", "CP");
  w.Draw();
  EXPECT_EQ(DrawnBrightnessOf(w, "EHSI"), 5);
  w.Systems().ehsiBrightness = 32;
  w.Draw(26);
  EXPECT_EQ(DrawnBrightnessOf(w, "EHSI"), 31);
  w.Draw();
  EXPECT_EQ(DrawnBrightnessOf(w, "EHSI"), 32);
  w.Draw();
  EXPECT_EQ(DrawnBrightnessOf(w, "EHSI"), 32);
}

TEST_F(EhsiFrameTest, UnpoweredOrFailedDisplayIsBlackAndFadesUpFromFive) {
  w.Open("EHSI", "EHSI", "CP");
  w.Draw(30);
  ASSERT_EQ(DrawnBrightnessOf(w, "EHSI"), 32);
  w.Electrical().displayPowerCapt = 1;
  w.Draw();
  EXPECT_TRUE(OnlyBlack(w, "EHSI"));
  w.Electrical().displayPowerCapt = ELECTRICAL_POWERED;
  w.Draw();
  EXPECT_EQ(DrawnBrightnessOf(w, "EHSI"), 6);
  w.Systems().displayFailFlags[1] = 1;
  w.Draw();
  EXPECT_TRUE(OnlyBlack(w, "EHSI"));
  w.Systems().displayFailFlags[3] = 1;  // the first officer's does not blank the captain's
  w.Systems().displayFailFlags[1] = 0;
  w.Draw();
  EXPECT_EQ(DrawnBrightnessOf(w, "EHSI"), 6);
}

// Both sides shared one brightness and one IRS flag: a dark captain's display
// held the first officer's at 5, and one side's IRS chose the other's reference.
TEST_F(EhsiFrameTest, EachSideKeepsItsOwnBrightnessAndReference) {
  w.Open("EHSI", "EHSI_CP", "CP");
  w.Open("EHSI", "EHSI_FO", "FO");
  w.Electrical().displayPowerCapt = 1;
  w.Draw(27);
  EXPECT_TRUE(OnlyBlack(w, "EHSI_CP"));
  EXPECT_EQ(DrawnBrightnessOf(w, "EHSI_FO"), 32);

  w.Electrical().displayPowerCapt = ELECTRICAL_POWERED;
  w.Systems().magTrueSwitch = 1;
  // The captain's IRS has no solution but an entered heading; the first officer's is valid.
  w.Irs().irsHeading[0] = 400;
  w.Irs().irsMode[0] = IRS_MODE_HEADING_ENTRY;
  w.Irs().irsHeadingBias[0] = 0;
  w.Draw(3);
  EXPECT_EQ(w.Text("EHSI_CP", "TRU"), nullptr);
  EXPECT_NE(w.Text("EHSI_CP", "M"), nullptr);
  EXPECT_NE(w.Text("EHSI_FO", "TRU"), nullptr);
}

TEST_F(EhsiFrameTest, BlankModeIsRaisedToIls) {
  w.Systems().efisSettings[0].mode = 0;
  w.Systems().efisSettings[1].mode = -2;
  w.Open("EHSI", "EHSI", "CP");
  w.Draw();
  EXPECT_EQ(w.Systems().efisSettings[0].mode, EFIS_MODE_ILS);
  EXPECT_EQ(w.Systems().efisSettings[1].mode, -2) << "the other side is not this instance's";
  EXPECT_NE(w.Text("EHSI", "ILS"), nullptr);
}

// A powered mode the display does not know left the previous picture on screen.
TEST_F(EhsiFrameTest, UnknownModeClearsToBlack) {
  w.Open("EHSI", "EHSI", "CP");
  w.Draw();
  ASSERT_NE(w.Text("EHSI", "HDG"), nullptr);
  w.Systems().efisSettings[0].mode = 7;
  w.Draw();
  EXPECT_TRUE(OnlyBlack(w, "EHSI"));
}

TEST_F(EhsiFrameTest, VirtualCockpitDrawsOnlyWhileNoPanelIsOpen) {
  w.Open("EHSI", "EHSI_VC", "CPVC");
  w.Open("EHSI", "EHSI_CP", "CP");
  w.Draw();
  EXPECT_FALSE(w.DrewAnything("EHSI_VC"));
  EXPECT_TRUE(w.DrewAnything("EHSI_CP"));
  w.Sim().CloseGauge("EHSI_CP");
  w.Draw();
  EXPECT_NE(w.Text("EHSI_VC", "HDG"), nullptr);
}

TEST_F(EhsiFrameTest, EnteredHeadingStandsInForAnInvalidIrs) {
  w.Irs().irsHeading[0] = 400;
  w.Irs().irsMode[0] = IRS_MODE_HEADING_ENTRY;
  w.Irs().irsHeadingBias[0] = 1234;
  w.Open("EHSI", "EHSI", "CP");
  w.Draw();
  // 90 less 123.4, wrapped.
  EXPECT_NE(w.Text("EHSI", "327"), nullptr);
}

// A source index beyond the three units read outside the IRS record.
TEST_F(EhsiFrameTest, IrsSourceOutOfRangeIsNoValidIrs) {
  w.Irs().irsSourceCapt = 7;
  w.Open("EHSI", "EHSI", "CP");
  w.Draw();
  const gfx::Primitive* hdg = w.Text("EHSI", "HDG");
  ASSERT_NE(hdg, nullptr);
  EXPECT_TRUE(hdg->inRect) << "the amber HDG box of a heading not available";
  EXPECT_EQ(w.Text("EHSI", "090"), nullptr);
}

TEST_F(EhsiFrameTest, NothingDrawnBeforeTheFmcPublishesItsRoute) {
  w.WithdrawFmc();
  w.Open("EHSI", "EHSI", "CP");
  w.Draw(2);
  EXPECT_FALSE(w.DrewAnything("EHSI"));
  w.PublishFmc();
  w.Draw();
  EXPECT_TRUE(w.DrewAnything("EHSI"));
}

TEST(EhsiBindingTest, FailedBindingDrawsNothing) {
  avtest::DisplayWorldOptions options;
  options.peer.registerModule = false;
  DisplayWorld w("hsiview", options);
  w.Open("EHSI", "EHSI", "CP");
  w.Draw(2);
  EXPECT_FALSE(w.DrewAnything("EHSI"));
  EXPECT_EQ(host::MessageBoxes().size(), 1u);
}

TEST(EhsiLayoutOnScreenTest, WideElementCentresTheRose) {
  DisplayWorld w("hsiview");
  VorRose(w);
  w.Open("EHSI", "EHSI", "CP", 552, 320);
  w.Draw();
  const gfx::Primitive* number = w.Text("EHSI", "090");
  ASSERT_NE(number, nullptr);
  // Centred at (cx, cy - R - 24 s) = (276, 168 - 113 - 24).
  EXPECT_NEAR(number->anchor.x, 276, 0.01);
  EXPECT_NEAR(number->anchor.y, 31, 0.01);
}

// The grid's coded value at (10, 20) is 3620 x 0.0055 = 19.91 degrees east; at
// (0, 0) it is 0.
int16_t Coded(int lat, int k) { return static_cast<int16_t>(lat * 360 + k); }

class EhsiPositionTest : public ::testing::Test {
 protected:
  static avtest::DisplayWorldOptions WithGrid() {
    avtest::DisplayWorldOptions o;
    o.magDecFile = avtest::MakeMagDecFile(Coded);
    return o;
  }
  void SetUp() override {
    VorRose(w);
    w.SetPosition(0, 0);
    w.FmcState().fmcLat = 10;
    w.FmcState().fmcLon = 20;
    w.Open("EHSI", "EHSI", "CP");
  }
  DisplayWorld w{"hsiview", WithGrid()};
};

// The FMC's "no position" (200) was taken as a latitude and clamped to the pole row.
TEST_F(EhsiPositionTest, MapPositionIsTheFmcsWhileItHoldsOne) {
  w.Draw();
  EXPECT_NE(w.Text("EHSI", "070"), nullptr) << "90 less 19.91 at the FMC position";
  struct Case {
    double fmcLat;
    int32_t slew, notReady;
    const char* what;
  } cases[] = {
      {10, 1, 0, "slewing"},
      {10, 0, 1, "the systems module not ready"},
      {200, 0, 0, "no FMC position"},
      {std::numeric_limits<double>::quiet_NaN(), 0, 0, "a broken FMC position"},
  };
  for (const Case& c : cases) {
    w.FmcState().fmcLat = c.fmcLat;
    w.Systems().slewActive = c.slew;
    w.Peer().SetNotReady(c.notReady);
    w.Draw();
    EXPECT_NE(w.Text("EHSI", "090"), nullptr) << c.what << ": the simulator position, variation 0";
  }
}

}  // namespace

namespace {

TEST(EhsiGaugeTest, ElementBitmapAndCornerAsDeclared) {
  DisplayWorld w("hsiview");
  sim::GaugeInstance* g = w.Open("EHSI", "EHSI", "CP");
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->elements.size(), 1u);
  EXPECT_EQ(g->elements[0].width, 276);
  EXPECT_EQ(g->elements[0].height, 320);
  EXPECT_EQ(g->elements[0].resource_id, 4096u);
  EXPECT_EQ(g->elements[0].image_flags & ~IMAGE_ON_SCREEN, 0x24u);
  const gfx::Image* bitmap = w.Sim().Bitmap("hsiview", 4096);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->Width(), 276);
  EXPECT_EQ(bitmap->Height(), 320);
  EXPECT_EQ(bitmap->Pixel(138, 168), gfx::MakeArgb(0, 0, 0)) << "the unlit glass";
  // The corner takes a left click and does nothing with it; elsewhere no rectangle.
  EXPECT_TRUE(w.Sim().Click("EHSI", 10, 10));
  EXPECT_FALSE(w.Sim().Click("EHSI", 60, 60));
}

}  // namespace
