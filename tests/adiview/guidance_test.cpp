// The guidance symbols in the loaded module: localizer and glideslope scales
// and pointers, the expanded localizer and its latch, the rising runway, the
// flight director in both styles and the "ATT" flag.
#include <gtest/gtest.h>

#include <cmath>

#include "common/sim/sim_tokens.h"
#include "tests/adiview/eadi_primitives.h"
#include "tests/support/display_world.h"

namespace eadi_guidance_test {

using avtest::DisplayWorld;
using namespace eaditest;

constexpr double W = 304, H = 258, S = 304 / 280.0;
constexpr double CX = 152, CY = 129, R = 100.62;
// Pointer travel for two dots: about 50.67 px sideways for the localizer and 51.6 px vertically
// for the glideslope.
constexpr double D = W / 6, G = H / 5;

class EadiGuidanceTest : public ::testing::Test {
 protected:
  // A radio altitude of 3000 keeps the rising runway away, so the plain localizer pointer is
  // drawn. The frequency, signal and receiver flag let it show from the first frame.
  void SetUp() override {
    w.Autoflight().radioAltitude = 3000;
    w.SetToken(simtoken::kNav1ActiveFrequency, 0x1090);
    w.SetToken(simtoken::kNav1Signal, 1);
    w.SetToken(simtoken::kNav1ReceiverFlags, 0x80);
    w.Open("EADI", "EADI", "CP");
    w.Draw(27);
  }
  // The x shift of the localizer pointer from the centre, NaN without one.
  double LocalizerShift() {
    // The pointer is the magenta four-cornered figure whose first corner has the fixed height 0.95
    // H - 3 S. That corner's x at rest is CX - 2 S, so the difference is the shift.
    for (const gfx::Primitive* p : Outlines(w, "EADI", MAGENTA))
      if (p->points.size() == 4 && std::fabs(p->points[0].y - (0.95 * H - 3 * S)) < 1e-6)
        return p->points[0].x - (CX - 2 * S);
    // NaN also fails any EXPECT_NEAR, so a missing pointer cannot pass for one at the centre.
    return NAN;
  }
  // The y shift of the glideslope pointer, NaN without one.
  double GlideslopeShift() {
    // The same search turned round: the first corner's x is fixed and its y gives the shift,
    // positive downwards.
    for (const gfx::Primitive* p : Outlines(w, "EADI", MAGENTA))
      if (p->points.size() == 4 && std::fabs(p->points[0].x - (0.95 * W - 11 * S)) < 1e-6)
        return p->points[0].y - (CY + 4 * S);
    return NAN;
  }
  size_t Dots() { return w.Canvas("EADI").OfKind(gfx::PrimitiveKind::kEllipse).size(); }
  DisplayWorld w{"adiview"};
};

// The steps build on each other, since the latch lives on from frame to frame. The normal scale
// moves D per 120 units of deviation, the expanded one D per 40.
TEST_F(EadiGuidanceTest, LocalizerScaleExpandsOnceCloseInALocalizerModeUntilRetuned) {
  w.SetToken(simtoken::kLocalizerDeviation, 60);
  w.Draw();
  EXPECT_NEAR(LocalizerShift(), W / 12, 1e-6) << "one dot spacing on the normal scale";
  w.SetToken(simtoken::kLocalizerDeviation, 30);
  w.Draw();
  EXPECT_NEAR(LocalizerShift(), 30 * D / 120, 1e-6) << "not latched without LOC";
  w.Autoflight().rollModeArmed = ROLL_MODE_LOC;
  w.Draw();
  // The same deviation of 30 now gives 38 px instead of 12.67.
  EXPECT_NEAR(LocalizerShift(), W / 8, 1e-6) << "expanded";
  // Disarming the mode and moving far out shows that the latch holds without the conditions that
  // set it.
  w.Autoflight().rollModeArmed = ROLL_MODE_NONE;
  w.SetToken(simtoken::kLocalizerDeviation, 120);
  w.Draw();
  // The deviation of 120 is cut to 45 on the expanded scale, which is 57 px.
  EXPECT_NEAR(LocalizerShift(), 45 * D / 40, 1e-6) << "still expanded, limited";
  w.SetToken(simtoken::kNav1ActiveFrequency, 0x1110);
  w.Draw();
  EXPECT_NEAR(LocalizerShift(), D, 1e-6) << "retuned: the normal scale";
}

TEST_F(EadiGuidanceTest, NoLocalizerFrequencyHidesBothScales) {
  w.Draw();
  // The count takes in every ellipse of the frame, so the test compares it before and after
  // instead of expecting a fixed total.
  const size_t dots = Dots();
  EXPECT_GE(dots, 8u);
  w.SetToken(simtoken::kNav1ActiveFrequency, 0x0800);
  // Signal, receiver flag and glideslope are all valid here, so only the frequency can hide the
  // pointers.
  w.SetToken(simtoken::kGlideslopeValid, 1);
  w.Draw();
  EXPECT_EQ(Dots(), dots - 8);
  EXPECT_TRUE(Outlines(w, "EADI", MAGENTA).empty());
}

TEST_F(EadiGuidanceTest, PointersNeedTheirSignals) {
  w.SetToken(simtoken::kGlideslopeValid, 1);
  // The deviation is multiplied by 1.3, so this token stands for 120, two dots.
  w.SetToken(simtoken::kGlideslopeDeviation, 120 / 1.3);
  w.Draw();
  EXPECT_NEAR(GlideslopeShift(), G, 1e-6) << "two dots down";
  EXPECT_FALSE(std::isnan(LocalizerShift()));
  w.SetToken(simtoken::kGlideslopeValid, 0);
  w.SetToken(simtoken::kNav1ReceiverFlags, 0x00);
  w.Draw();
  EXPECT_TRUE(std::isnan(GlideslopeShift()));
  EXPECT_TRUE(std::isnan(LocalizerShift()));
}

TEST_F(EadiGuidanceTest, RisingRunwayBelow2500Feet) {
  // Top of the runway at touchdown, about 149.12. It sinks in proportion to the altitude down to
  // 0.8 H = 206.4 at 200 feet and stays there above that. At 100 feet it is halfway, 177.76.
  const double y0 = CY + R / 5;
  struct Case {
    double ra;
    double top;  // NaN: the plain pointer
  } cases[] = {{100, (y0 + 0.8 * H) / 2}, {0, y0}, {200, 0.8 * H}, {2000, 0.8 * H}, {2500, NAN}};
  for (const Case& c : cases) {
    w.Autoflight().radioAltitude = c.ra;
    w.Draw();
    const auto runway = w.Canvas("EADI").OfKind(gfx::PrimitiveKind::kPolyline);
    const gfx::Primitive* green = nullptr;
    for (const gfx::Primitive* p : runway)
      if (p->pen && p->pen->argb == GREEN) green = p;
    // At exactly 2500 feet the runway has already given way to the plain pointer.
    if (std::isnan(c.top)) {
      EXPECT_EQ(green, nullptr) << c.ra;
      EXPECT_FALSE(std::isnan(LocalizerShift())) << c.ra;
      continue;
    }
    ASSERT_NE(green, nullptr) << c.ra;
    EXPECT_NEAR(green->points[1].y, c.top, 1e-6) << c.ra;
    EXPECT_NEAR(green->points[0].y, c.top + H / 20, 1e-6) << c.ra;
  }
  // At 100 feet the runway would be drawn, so the pointer's return comes from the inhibit alone.
  w.Autoflight().radioAltitude = 100;
  w.Autoflight().risingRunwayInhibit = 1;
  w.Draw();
  EXPECT_FALSE(std::isnan(LocalizerShift())) << "inhibited: the pointer";
}

TEST_F(EadiGuidanceTest, SplitCueRollStepTakesFiftyFrames) {
  w.Systems().optionBits = 0x3;
  w.Autoflight().fdSwitchCapt = 1;
  // One frame with a roll command of 0 gives the step a settled start.
  w.Draw();
  const double cx = 0.52 * W, cy = 0.52 * H, r = 0.87 * H - 0.5 * H;
  w.Autoflight().fdRollCommand = -5;  // the bar shows +5
  // The roll bar is the vertical magenta line, which tells it from the level pitch bar.
  auto rollBarX = [&]() -> double {
    for (const gfx::Primitive* p : Lines(w, "EADI", MAGENTA))
      if (std::fabs(p->points[0].x - p->points[1].x) < 1e-9) return p->points[0].x;
    return NAN;
  };
  // The goal is about 21.7 px left of the centre. After 49 frames the bar must still be right of
  // it, and the next frame must bring it there.
  w.Draw(49);
  EXPECT_GT(rollBarX(), cx - 5 * r / 22 + 1e-6);
  w.Draw();
  EXPECT_NEAR(rollBarX(), cx - 5 * r / 22, 1e-6);
  // The pitch bar across the centre at a pitch command of 0.
  EXPECT_NE(LineBetween(w, "EADI", MAGENTA, {cx - r / 2, cy}, {cx + r / 2, cy}, 1e-6), nullptr);
  w.Autoflight().fdSwitchCapt = 0;
  w.Draw();
  EXPECT_TRUE(std::isnan(rollBarX())) << "switch off: no bars";
  EXPECT_EQ(LineBetween(w, "EADI", MAGENTA, {cx - r / 2, cy}, {cx + r / 2, cy}, 1e-6), nullptr);
}

TEST_F(EadiGuidanceTest, SingleCueKeepsBankAndRollWithin25Degrees) {
  w.Autoflight().fdSwitchCapt = 1;
  w.SetToken(simtoken::kBank, 20);
  w.Autoflight().fdRollCommand = -4;
  w.Draw(10);
  // What the bank leaves of the 25 degree limit, in radians: 25 - 20 = 5 degrees, about 0.0873.
  const double roll = 0.4363323 - 20 * 0.017453292522222223;
  // The right wing's first point turned by the roll.
  const double x = 26 * S / 2, y = 6 * S / 2, q = std::hypot(x, y), a = std::atan2(y, x);
  // The point lies 14.49 px from the centre at about 13 degrees. Taking off 5 leaves 8 and, with y
  // downwards, raises the right wing: about (166.34, 131.01).
  const gfx::Point expected{CX + q * std::cos(a - roll), CY + q * std::sin(a - roll)};
  bool found = false;
  for (const gfx::Primitive* p : w.Canvas("EADI").OfKind(gfx::PrimitiveKind::kPolyline))
    if (p->pen && p->pen->argb == MAGENTA && Near(p->points[1], expected, 1e-6)) found = true;
  EXPECT_TRUE(found);
  EXPECT_NEAR(roll, 0.0873, 1e-4);
}

// A heading of 400 is invalid, yet modes 2 and 4 keep the flag away. With a valid heading there is
// no flag either.
TEST_F(EadiGuidanceTest, AttitudeFlagWithAnInvalidIrsOutsideHeadingEntryAndAlign) {
  struct Case {
    double heading;
    int32_t mode;
    bool flag;
  } cases[] = {{90, 5, false}, {400, 5, true}, {400, 2, false}, {400, 4, false}, {400, 0, true}};
  for (const Case& c : cases) {
    w.Irs().irsHeading[0] = c.heading;
    w.Irs().irsMode[0] = c.mode;
    w.Draw();
    const gfx::Primitive* att = w.Text("EADI", "ATT");
    EXPECT_EQ(att != nullptr, c.flag) << c.heading << " mode " << c.mode;
    // In the rows without a flag there is no text to examine.
    if (att == nullptr) continue;
    EXPECT_EQ(att->colour, AMBER);
    EXPECT_NEAR(att->rect.y, 0.37 * H, 1e-6);
    EXPECT_NEAR(att->anchor.x, CX, 1e-6);
  }
}

}  // namespace eadi_guidance_test
