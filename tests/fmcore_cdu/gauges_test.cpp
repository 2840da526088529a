// The two gauges as the simulator draws them: the key pad's lamps follow the
// FMC's state and lamp power, and its picture shows them over the key pad; the
// CDU screen paints the buffer while powered and goes black without power.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "cdu_harness.h"
#include "host/gfx/cairo_canvas.h"
#include "host/gfx/image.h"
#include "host/gfx/recording_canvas.h"

namespace {

class GaugesTest : public ::testing::Test {
 protected:
  bool Shown(int overlay) {
    const auto& e = cdu.Sim().FindGauge("KEYPAD")->elements.at(static_cast<size_t>(overlay));
    return (e.image_flags & IMAGE_HIDDEN) == 0;
  }
  gfx::RecordingCanvas& Screen() {
    return dynamic_cast<gfx::RecordingCanvas&>(*cdu.Sim().FindGauge("CDU")->canvases.at(0));
  }
  CduHarness cdu;
};

constexpr int kDspy = 1, kMsg = 2, kFail = 3, kOfst = 4, kBacklight = 5, kExec = 6;

using Drawn = std::pair<std::string, gfx::Point>;

// The bitmaps the stand-in draws for the key pad, in order, with their places.
std::vector<Drawn> KeypadPicture(CduHarness& cdu) {
  gfx::RecordingCanvas picture(330, 480);
  cdu.Sim().DrawGaugePicture(*cdu.Sim().FindGauge("KEYPAD"), picture);
  std::vector<Drawn> out;
  for (const gfx::Primitive* p : picture.Images()) out.push_back({p->text, p->anchor});
  return out;
}

TEST_F(GaugesTest, KeyPadHasOneImageAndSixOverlays) {
  EXPECT_EQ(cdu.Sim().FindGauge("KEYPAD")->elements.size(), 7u);
  EXPECT_TRUE(Shown(0));
  EXPECT_TRUE(Shown(kBacklight));
  for (int n : {kDspy, kMsg, kFail, kOfst, kExec}) EXPECT_FALSE(Shown(n)) << n;
}

// The lamps are set in the gauge's update, at the frame after the tick.
TEST_F(GaugesTest, LampsFollowMessageFailureAndExec) {
  cdu.Press("INOP");
  cdu.Tick();
  EXPECT_TRUE(Shown(kMsg));
  cdu.Press("CLR");
  cdu.Tick();
  EXPECT_FALSE(Shown(kMsg));

  cdu.Block().autoflight()->fmcFailure = 2;
  cdu.Tick();
  EXPECT_TRUE(Shown(kFail));
  cdu.Block().autoflight()->fmcFailure = 0;
  cdu.Tick();
  EXPECT_FALSE(Shown(kFail));

  // A VNAV modification stays pending while the VNAV page is shown (an
  // activation would need a route with legs).
  cdu.Press("VNAV");
  cdu.State().perfModPending = 1;
  cdu.State().pendingExec = 5;
  cdu.Tick(2);
  EXPECT_TRUE(Shown(kExec));
  cdu.State().pendingExec = 0;
  cdu.Tick(2);
  EXPECT_FALSE(Shown(kExec));
}

TEST_F(GaugesTest, LampsNeedLampPower) {
  cdu.Press("INOP");
  cdu.Block().electrical()->cduLightPower = 0;
  cdu.Tick();
  EXPECT_FALSE(Shown(kMsg));
  EXPECT_FALSE(Shown(kBacklight));
}

// The key pad used to be drawn as nothing at all: no bitmap reached the picture,
// so the lamps could not be seen whatever the FMC set.
TEST_F(GaugesTest, KeyPadPictureShowsTheLampsTheFmcLights) {
  const Drawn keypad{"fmcore:0x6100", {0, 0}}, backlight{"fmcore:0x6105", {0, 0}};
  const Drawn msg{"fmcore:0x6102", {300, 340}}, exec{"fmcore:0x6106", {250, 250}};
  EXPECT_EQ(KeypadPicture(cdu), (std::vector<Drawn>{keypad, backlight}));

  cdu.Press("INOP");  // KEY FUNCTION INOP: a message
  cdu.Tick();
  EXPECT_EQ(KeypadPicture(cdu), (std::vector<Drawn>{keypad, msg, backlight}));

  // A VNAV modification keeps EXEC lit while its page is shown (an activation
  // would be withdrawn: the harness's routes have no legs).
  cdu.Press("VNAV");
  cdu.State().perfModPending = 1;
  cdu.State().pendingExec = 5;
  cdu.Tick(2);
  EXPECT_EQ(KeypadPicture(cdu), (std::vector<Drawn>{keypad, msg, backlight, exec}));

  cdu.Block().electrical()->cduLightPower = 0;
  cdu.Tick();
  EXPECT_EQ(KeypadPicture(cdu), (std::vector<Drawn>{keypad}));
}

// In pixels: a lit lamp shows its overlay's colours, a dark one the key pad's.
TEST_F(GaugesTest, KeyPadPixelsShowLitAndDarkLamps) {
  std::string error;
  sim::GaugeInstance* keypad =
      cdu.Sim().OpenGauge("fmcore", "Keyboard", "KEYPAD_PNG", "", sim::CanvasKind::kCairo, &error);
  ASSERT_NE(keypad, nullptr) << error;
  const gfx::Image* base = cdu.Sim().Bitmap("fmcore", 0x6100);
  const gfx::Image* msgLit = cdu.Sim().Bitmap("fmcore", 0x6102);
  const gfx::Image* execLit = cdu.Sim().Bitmap("fmcore", 0x6106);
  ASSERT_TRUE(base && msgLit && execLit);
  auto pixel = [&](int x, int y) {
    gfx::CairoCanvas picture(330, 480);
    cdu.Sim().DrawGaugePicture(*keypad, picture);
    return picture.Pixel(x, y);
  };
  // A point of the MSG lamp's face clear of its letters, and the middle of the EXEC bar.
  const int msgX = 302, msgY = 345, execX = 262, execY = 252;
  ASSERT_NE(msgLit->Pixel(msgX - 300, msgY - 340), base->Pixel(msgX, msgY));
  ASSERT_NE(execLit->Pixel(execX - 250, execY - 250), base->Pixel(execX, execY));
  EXPECT_EQ(pixel(msgX, msgY), base->Pixel(msgX, msgY));
  EXPECT_EQ(pixel(execX, execY), base->Pixel(execX, execY));

  cdu.Press("INOP");
  cdu.Press("VNAV");
  cdu.State().perfModPending = 1;
  cdu.State().pendingExec = 5;
  cdu.Tick(2);
  EXPECT_EQ(pixel(msgX, msgY), msgLit->Pixel(msgX - 300, msgY - 340));
  EXPECT_EQ(pixel(execX, execY), execLit->Pixel(execX - 250, execY - 250));
  cdu.Sim().CloseGauge("KEYPAD_PNG");
}

TEST_F(GaugesTest, ScreenPaintsThePageAndGoesBlackWithoutPower) {
  cdu.Tick(2);
  EXPECT_NE(Screen().FindText("MENU"), nullptr);
  EXPECT_NE(Screen().FindText("DEL PROC > "), nullptr);
  cdu.Peer().SetPower(0);
  cdu.Tick();
  EXPECT_TRUE(Screen().Texts().empty());
  ASSERT_EQ(Screen().Primitives().size(), 1u);
  EXPECT_EQ(Screen().Primitives()[0].kind, gfx::PrimitiveKind::kFillRect);
}

TEST_F(GaugesTest, ScreenShowsThePagesSeparatorLine) {
  cdu.Press("1L");  // IDENT: the lower line
  cdu.Tick();
  int dotted = 0;
  for (const gfx::Primitive& p : Screen().Primitives())
    if (p.pen && p.pen->style == gfx::PenStyle::kDotted) ++dotted;
  EXPECT_EQ(dotted, 1);
}

}  // namespace
