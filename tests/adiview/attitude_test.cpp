// The attitude area in the loaded module: sphere and ladder with bank and
// pitch, the pitch limit, the advisory's vertical speed cue, the windows and
// the bank scales, read back from the drawn frame.
#include <gtest/gtest.h>

#include <cmath>

#include "common/geo/angle_units.h"
#include "common/sim/sim_tokens.h"
#include "tests/adiview/eadi_primitives.h"
#include "tests/support/display_world.h"

namespace eadi_attitude_test {

using avtest::DisplayWorld;
using namespace eaditest;

// The centre is half of the 304 by 258 display and the radius is 0.39 of its height. Every place
// expected below follows from these, with y growing downwards.
constexpr double CX = 152, CY = 129, R = 100.62, S = 304.0 / 280.0;
// The tape layout moves the centre right and down to (158.08, 134.16) and shrinks the radius to
// 0.37 of the height, 95.46.
constexpr double TAPE_CX = 0.52 * 304, TAPE_CY = 0.52 * 258, TAPE_R = 0.87 * 258 - 0.5 * 258;

class EadiAttitudeTest : public ::testing::Test {
 protected:
  // White triangles: the zero index and the bank pointer.
  size_t Triangles() {
    // Outlines returns closed polygons only, and the comparison adds 1 for each one with exactly
    // three corners.
    size_t n = 0;
    for (const gfx::Primitive* p : Outlines(w, "EADI", WHITE)) n += p->points.size() == 3;
    return n;
  }
  // The gauge has to be open before frames are drawn. The colour helpers match exact
  // full-brightness values, so in a dimmer frame they would find nothing.
  void SetUp() override {
    w.Open("EADI", "EADI", "CP");
    w.Draw(27);  // faded up to full brightness
  }
  DisplayWorld w{"adiview"};
};

TEST_F(EadiAttitudeTest, LevelHorizonThroughTheCentreWithLabelledTenDegreeMarks) {
  w.SetToken(simtoken::kPitchAttitude, 0);
  w.SetToken(simtoken::kBank, 0);
  w.Draw();
  EXPECT_NE(LineBetween(w, "EADI", WHITE, {CX + R, CY}, {CX - R, CY}, 1e-3), nullptr) << "horizon";
  for (double k : {10.0, -10.0}) {
    // One degree of pitch is R / 22, about 4.57 px, so the +10 mark lies 45.74 px above the centre
    // at y = 83.26 and the -10 mark as far below it.
    const double y = CY - k * R / 22;
    EXPECT_NE(LineBetween(w, "EADI", WHITE, {CX + R / 3, y}, {CX - R / 3, y}, 1e-3), nullptr) << "mark " << k;
    for (double side : {1.0, -1.0}) {
      // Labels carry no sign, so both marks read "10". They sit at 45.74 px to each side, beyond
      // the line's end at R / 3 = 33.54.
      const gfx::Primitive* label = TextAt(w, "EADI", "10", {CX + side * R / 2.2, y}, 1e-3);
      // An assertion, not an expectation, because the next checks dereference the label.
      ASSERT_NE(label, nullptr) << "label of " << k << " on side " << side;
      EXPECT_EQ(label->options.h, gfx::HAlign::kCenter);
      EXPECT_EQ(label->options.v, gfx::VAnchor::kCenter);
      EXPECT_NEAR(label->font.size, 258 / 16.0, 1e-4);
    }
  }
  EXPECT_EQ(Fills(w, "EADI", SKY).size(), 1u);
  EXPECT_EQ(Fills(w, "EADI", GROUND).size(), 1u);
}

// The circle shows 22 degrees to each side of its centre. A positive token is nose down and lifts
// the horizon: 21.9 puts it 100.16 px up, just inside R, so both colours remain, while 30 puts it
// 137.2 px up and leaves only ground.
TEST_F(EadiAttitudeTest, SkyAndGroundByPitch) {
  struct Case {
    double pitch;
    size_t sky, ground;
  } cases[] = {{30, 0, 1}, {21.9, 1, 1}, {-21.9, 1, 1}, {-22.5, 1, 0}, {-40, 1, 0}};
  for (const Case& c : cases) {
    w.SetToken(simtoken::kPitchAttitude, c.pitch);
    w.Draw();
    EXPECT_EQ(Fills(w, "EADI", SKY).size(), c.sky) << "pitch " << c.pitch;
    EXPECT_EQ(Fills(w, "EADI", GROUND).size(), c.ground) << "pitch " << c.pitch;
  }
}

// Nose 30 down: the ladder is not clamped, so the -30 mark is on the centre.
TEST_F(EadiAttitudeTest, NoseDownThirtyPutsTheMinusThirtyMarkOnTheCentre) {
  w.SetToken(simtoken::kPitchAttitude, 30);
  w.Draw();
  EXPECT_NE(LineBetween(w, "EADI", WHITE, {CX + R / 3, CY}, {CX - R / 3, CY}, 1e-3), nullptr);
  EXPECT_NE(TextAt(w, "EADI", "30", {CX + R / 2.2, CY}, 1e-3), nullptr);
  EXPECT_NE(TextAt(w, "EADI", "30", {CX - R / 2.2, CY}, 1e-3), nullptr);
  // At 30 nose down the -10 mark is 20 degrees above the centre, 91.5 px and still inside R, with
  // one label on each side.
  EXPECT_EQ(w.Texts("EADI", "10").size(), 2u) << "only the -10 mark's; the +10 mark is 40 degrees away";
}

// Token 79 of 350 is a bank of -10 for the sphere; labels turn by 350 and the
// pointer stands at 350, the same direction.
TEST_F(EadiAttitudeTest, BankOf350IsTenLeft) {
  w.SetToken(simtoken::kPitchAttitude, 0);
  w.SetToken(simtoken::kBank, 350);
  w.Draw();
  const double phi = -10 / 180.0 * geo::kPiTo9Places;
  // Half the horizon as a vector, about (99.09, -17.47): with y downwards the right end is the
  // higher one.
  const gfx::Point u{std::cos(phi) * R, std::sin(phi) * R};
  EXPECT_NE(LineBetween(w, "EADI", WHITE, {CX + u.x, CY + u.y}, {CX - u.x, CY - u.y}, 1e-3), nullptr);
  const auto labels = w.Texts("EADI", "10");
  ASSERT_EQ(labels.size(), 4u);
  // Adding 360 before the remainder lets a rotation of -10 and one of 350 pass alike.
  for (const gfx::Primitive* l : labels) EXPECT_NEAR(std::fmod(l->rotation + 360.0, 360.0), 350.0, 1e-6);
  // The pointer's apex on the scale's inner radius at 350 degrees.
  const double a = 350 / 180.0 * geo::kPiTo9Places;
  // Angles on the bank scale run clockwise from the top, hence sine for x and minus cosine for y.
  // 350 degrees gives about (132.78, 20.00), left of the top.
  const gfx::Point apex{CX + std::sin(a) * 1.1 * R, CY - std::cos(a) * 1.1 * R};
  bool found = false;
  // The zero index is a white triangle too, so the pointer is told by its place. Only the first
  // corner is compared, which ties the test to the apex being drawn first.
  for (const gfx::Primitive* p : Outlines(w, "EADI", WHITE))
    if (p->points.size() == 3 && Near(p->points[0], apex, 1e-3)) found = true;
  EXPECT_TRUE(found);
}

TEST_F(EadiAttitudeTest, PitchLimitAboveTenUnitsOfFlapsAtTheAngleOfAttackMargin) {
  struct Case {
    double flaps, aoaDeg, onGround;
    bool shown;
    // Height of the marks above the centre in degrees: 15 less the angle of attack in the air
    // rows, so 5 gives 10, and the full 15 in the row on the ground despite its angle of 5.
    double margin;
  } cases[] = {{10, 0, 0, false, 0}, {11, 15, 0, true, 0}, {11, 5, 0, true, 10}, {3000, 5, 1, true, 15}};
  for (const Case& c : cases) {
    w.SetToken(simtoken::kFlapHandle, c.flaps);
    // The token is in radians, the table in degrees.
    w.SetToken(simtoken::kAngleOfAttack, c.aoaDeg / 180.0 * geo::kPiTo9Places);
    w.SetToken(simtoken::kOnGround, c.onGround);
    w.Draw();
    SCOPED_TRACE(::testing::Message() << "flaps " << c.flaps << " aoa " << c.aoaDeg);
    const auto marks = Lines(w, "EADI", YELLOW);
    if (!c.shown) {
      EXPECT_TRUE(marks.empty());
      continue;
    }
    EXPECT_EQ(marks.size(), 10u);
    // A margin of 10 puts the marks 45.74 px up, at y = 83.26. A margin of 0 puts them on the
    // centre line.
    const double e = CY - R * c.margin / 22;
    EXPECT_NE(LineBetween(w, "EADI", YELLOW, {CX - R / 7, e}, {CX - R / 7, e - R / 20}, 1e-3), nullptr);
    EXPECT_NE(LineBetween(w, "EADI", YELLOW, {CX + R / 7, e}, {CX + R / 7, e - R / 20}, 1e-3), nullptr);
  }
}

class EadiVerticalSpeedCueTest : public EadiAttitudeTest {
 protected:
  // Limits of -10000 and 10000 stand for none set. The advisory is published before the base opens
  // the gauge, so the connect and the first frames already see it.
  void SetUp() override {
    advisory.verticalSpeedLow = -10000;
    advisory.verticalSpeedHigh = 10000;
    advisory.targetVerticalSpeed = 1500;
    w.Systems().tcasAdvisory = &advisory;
    w.Systems().tcasMode = TCAS_MODE_TA_RA;
    w.AirData().trueAirspeed = 250;
    EadiAttitudeTest::SetUp();
  }
  // The advisory belongs to the derived fixture and is destroyed before the base's world, so the
  // world must let go of its address first.
  void TearDown() override { w.Systems().tcasAdvisory = nullptr; }
  TcasAdvisory advisory{};
};

TEST_F(EadiVerticalSpeedCueTest, DrawnFromTheTargetOnlyWhileALimitIsSet) {
  // Connecting a gauge writes 10000 into a published target, so the 1500 from SetUp has to be set
  // again after the gauge is open.
  advisory.targetVerticalSpeed = 1500;
  // The factor 0.7689 turns the token into ft/min, so 1500 ft/min needs a token of about 1950.8.
  w.SetToken(simtoken::kVerticalSpeed, 1500 / 0.7689);  // flying the target
  w.Draw();
  EXPECT_TRUE(Lines(w, "EADI", RED).empty()) << "no limit set, no cue";

  advisory.verticalSpeedLow = 1000;
  w.Draw();
  // Flown and target speeds agree, so the bar lies on the centre line. The next check is the left
  // leg, rising from below the circle to the bar's left end.
  EXPECT_NE(LineBetween(w, "EADI", RED, {CX - R / 8, CY}, {CX + R / 8, CY}, 1e-6), nullptr);
  EXPECT_NE(LineBetween(w, "EADI", RED, {CX - R / 2, CY + 2 * R}, {CX - R / 8, CY}, 1e-6), nullptr);

  // 1000 ft/min more than flown at 250 kt: the bar moves up by the path angle.
  w.SetToken(simtoken::kVerticalSpeed, 500 / 0.7689);
  w.Draw();
  // Knots to feet per second, about 421.95. The 60 below brings it to feet per minute like the
  // vertical speeds.
  const double v = 250 * 1.6878056;
  // The path angles for 1500 and 500 ft/min differ by about 2.26 degrees, which moves the bar up
  // by about 10.3 px.
  const double delta = (std::atan(1500 / (60 * v)) - std::atan(500 / (60 * v))) * 180 / geo::kPiTo9Places;
  const double y = CY - R * delta / 22;
  EXPECT_NE(LineBetween(w, "EADI", RED, {CX - R / 8, y}, {CX + R / 8, y}, 1e-6), nullptr);
}

// The first row meets each condition and draws the cue. Every other row changes one value of it,
// so a missing cue points to that value.
TEST_F(EadiVerticalSpeedCueTest, LeftOutWithoutTheConditions) {
  advisory.verticalSpeedHigh = 2000;
  struct Case {
    int32_t tcasMode, tcasFail;
    double irsHeading;
    bool airData, shown;
  } cases[] = {{2, 0, 90, true, true},  {1, 0, 90, true, false}, {2, 1, 90, true, false},
               {2, 0, 400, true, false}, {2, 0, 90, false, false}};
  for (const Case& c : cases) {
    w.Systems().tcasMode = c.tcasMode;
    w.Systems().tcasFail = c.tcasFail;
    w.Irs().irsHeading[0] = c.irsHeading;
    w.Systems().airData = c.airData ? &w.AirData() : nullptr;
    w.Draw();
    EXPECT_EQ(!Lines(w, "EADI", RED).empty(), c.shown)
        << "mode " << c.tcasMode << " fail " << c.tcasFail << " irs " << c.irsHeading << " air " << c.airData;
  }
  // The last row left the slot empty, so the world gets its record back.
  w.Systems().airData = &w.AirData();
}

// The advisory pointer was taken once at connect and read every frame; once
// acsys unloaded (clearing the published pointer first) it dangled. The frame
// now looks the advisory up afresh: a withdrawn advisory draws no cue.
TEST_F(EadiVerticalSpeedCueTest, WithdrawnAdvisoryIsNotReadAgain) {
  advisory.verticalSpeedLow = 1000;
  w.Draw();
  EXPECT_FALSE(Lines(w, "EADI", RED).empty());
  // Only the published pointer goes. The advisory itself stays alive, so a reader that kept the
  // address would show up as a red line and not as a crash.
  w.Systems().tcasAdvisory = nullptr;
  advisory.verticalSpeedLow = 2000;  // a kept pointer would still find a limit and draw
  w.Draw();
  EXPECT_TRUE(Lines(w, "EADI", RED).empty());
  EXPECT_EQ(w.Canvas("EADI").DroppedCalls(), 0);
}

TEST_F(EadiAttitudeTest, RoundWindowAndScaleInTheClassicLayout) {
  w.Draw();
  const auto& prims = w.Canvas("EADI").Primitives();
  bool surround = false;
  // Looks for a clear whose clip leaves out the centre but takes in the corner at (2, 2). An
  // unclipped clear of the whole frame does not count.
  for (const gfx::Primitive& p : prims)
    if (p.kind == gfx::PrimitiveKind::kClear && p.Clipped() && !p.VisibleAt({CX, CY}) && p.VisibleAt({2, 2}))
      surround = true;
  EXPECT_TRUE(surround) << "black outside the circle";
  // Marks from 1.1 R to 1.21 R, long ones to 1.287 R at 30 and 60.
  for (double a : {10.0, 45.0, 30.0, 60.0}) {
    const double r = a == 30 || a == 60 ? 1.287 : 1.21;
    const double ar = a / 180 * geo::kPiTo9Places;
    EXPECT_NE(LineBetween(w, "EADI", WHITE, {CX + std::sin(ar) * 1.1 * R, CY - std::cos(ar) * 1.1 * R},
                          {CX + std::sin(ar) * r * R, CY - std::cos(ar) * r * R}, 1e-3),
              nullptr)
        << "mark at " << a;
  }
}

TEST_F(EadiAttitudeTest, TapeWindowIsFlatSidedAndItsSixtyDegreeMarksEndOnTheFlats) {
  // The option bits are read per frame, so the open gauge changes layout at the next draw.
  w.Systems().optionBits = 0x1;
  w.Draw();
  // Half the width between the flat sides, about 82.67 px, against a radius of 95.46.
  const double flat = TAPE_R * std::cos(30 / 180.0 * geo::kPiTo9Places);
  for (double side : {1.0, -1.0}) {
    const double a = side * 60 / 180 * geo::kPiTo9Places;
    // The sine of 60 equals the cosine of 30, so a mark starting on the full radius at 60 degrees
    // starts exactly on the flat side.
    const gfx::Point inner{TAPE_CX + std::sin(a) * TAPE_R, TAPE_CY - std::cos(a) * TAPE_R};
    EXPECT_NEAR(inner.x, TAPE_CX + side * flat, 1e-3);
    EXPECT_NE(LineBetween(w, "EADI", WHITE, inner,
                          {TAPE_CX + std::sin(a) * 1.1 * TAPE_R, TAPE_CY - std::cos(a) * 1.1 * TAPE_R}, 1e-3),
              nullptr);
  }
  const auto& prims = w.Canvas("EADI").Primitives();
  bool surround = false;
  // Each clipped clear overwrites the result, so the last one decides. The probes lie 1 px inside
  // and outside the flat at x = 240.75. A full circle would reach 253.54 and keep the outer probe
  // visible.
  for (const gfx::Primitive& p : prims)
    if (p.kind == gfx::PrimitiveKind::kClear && p.Clipped())
      surround = !p.VisibleAt({TAPE_CX, TAPE_CY}) && !p.VisibleAt({TAPE_CX + flat - 1, TAPE_CY}) &&
                 p.VisibleAt({TAPE_CX + flat + 1, TAPE_CY});
  EXPECT_TRUE(surround) << "black beyond the flat sides";
}

TEST_F(EadiAttitudeTest, BankPointerOnlyWithAValidIrs) {
  w.SetToken(simtoken::kBank, 20);
  // A heading of 400 makes the IRS invalid, which removes the pointer and the sky but leaves the
  // fixed index. The valid heading afterwards brings the pointer back.
  w.Irs().irsHeading[0] = 400;
  w.Draw();
  EXPECT_EQ(Triangles(), 1u) << "only the zero index";
  EXPECT_TRUE(Fills(w, "EADI", SKY).empty());
  w.Irs().irsHeading[0] = 90;
  w.Draw();
  EXPECT_EQ(Triangles(), 2u);
}

}  // namespace
