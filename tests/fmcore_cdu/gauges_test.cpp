// The two gauges as the simulator draws them: the key pad's lamps follow the
// FMC's state and lamp power; the CDU screen paints the buffer while powered
// and goes black without power.
#include <gtest/gtest.h>

#include "cdu_harness.h"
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
