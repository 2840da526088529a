// The engine part of the loaded EICAS: N1 pointers, readouts and marks, the
// command arc and limit chevron, the thrust reference and REV / limit texts, the
// EGT dials and TAT, as the recorded frame shows them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/fmc/fmc_state_enums.h"
#include "common/perf/throttle_lever_model.h"
#include "common/sim/sim_tokens.h"
#include "tests/eicasview/eicas_world.h"

namespace {

using avtest::Dist;
using avtest::EgtCentre;
using avtest::EicasWorld;
using avtest::kDialD;
using avtest::kEicasH;
using avtest::kEicasW;
using avtest::N1Centre;
using avtest::OnDial;

// Draws frames of the loaded EICAS and checks the recorded primitives of its engine part. Each
// test builds its own EicasWorld, most fill the records through Running, then they change a few
// fields, call Draw and look up lines, arcs and texts by their place in the last frame. A changed
// record shows only after the next Draw, and the primitives returned by the lookups belong to the
// current frame. Expected places derive from the dial centres and from D, the dial diameter, which
// is 80 px at the design size.
constexpr double D = kDialD;

// The N1 scale spreads 120 percent over 210 degrees, 1.75 degrees per percent, so N1 60 lies at
// 105. Nothing is clamped here; cases outside the scale state 0 or 210 themselves.
double N1Deg(double n1) { return n1 * 210.0 / 120.0; }

// Both engines running at N1 60 with a limit of 95.
void Running(EicasWorld& e) {
  // The three limit figures differ so that a mark drawn from the wrong field lands elsewhere: 95
  // lies at 166.25 degrees, 88 at 154 and 97 at 169.75.
  for (int k = 0; k < 2; ++k) {
    e.Sys().engineN1[k] = 60;
    e.Sys().engineFuelFlow[k] = 2;
    e.Sys().engineEgt[k] = 500;
  }
  e.Sys().n1Limit = 95;
  e.Sys().n1Target = 88;
  e.Sys().n1LimitGroundAir = 97;
  // Mode 1 makes the chevron show the plain limit of 95 in green; mode 0 would show the target of
  // 88 in magenta.
  e.w.Autoflight().autothrottleMode = 1;
}

// The pointer is the line that starts at the dial's centre. Null also comes back when several
// lines start there, so a pointer drawn twice fails the caller's check.
const gfx::Primitive* Pointer(EicasWorld& e, gfx::Point centre) {
  auto lines = e.LinesFrom(centre);
  return lines.size() == 1 ? lines[0] : nullptr;
}

// A GDI text: whole pixels, centred and bottom-aligned, in the GDI font.
void ExpectGdiText(EicasWorld& e, const std::string& text, double x, double y, gfx::Argb colour) {
  SCOPED_TRACE("\"" + text + "\"");
  const gfx::Primitive* t = nullptr;
  // The same string may also be drawn in a font that is not GDI; only a text with a GDI cell
  // height counts, and the last one wins.
  for (const gfx::Primitive* p : e.Texts(text))
    if (p->font.gdiCellHeight) t = p;
  ASSERT_NE(t, nullptr);
  // Exact comparison works because the place is cut to whole pixels: an x of 235.664 must be
  // recorded as 235.
  EXPECT_EQ(t->anchor.x, std::trunc(x));
  EXPECT_EQ(t->anchor.y, std::trunc(y));
  EXPECT_EQ(t->colour, colour);
  EXPECT_EQ(t->options.h, gfx::HAlign::kCenter);
  EXPECT_EQ(t->options.v, gfx::VAnchor::kBottom);
  EXPECT_FALSE(t->options.background.has_value());
  EXPECT_EQ(t->font.family, "Lucida Console");
}

// Values beyond the scale are held at its ends in both pointer and readout: 130 gives 210 degrees
// and "120.0", -5 gives 0 and "00.0", and a NaN is shown as zero. Red starts at exactly 117. The
// 116.9 case computes its angle from the float literal, so it carries the same rounding as the
// record's field.
TEST(EicasN1Test, PointerAngleColourAndReadout) {
  EicasWorld e;
  Running(e);
  struct Case {
    float n1;
    double deg;
    gfx::Argb colour;
    const char* readout;
  } cases[] = {{130.0f, 210.0, avtest::kRed, "120.0"},
               {116.9f, N1Deg(116.9f), avtest::kWhite, "116.9"},
               {117.0f, N1Deg(117.0), avtest::kRed, "117.0"},
               {-5.0f, 0.0, avtest::kWhite, "00.0"},
               {std::numeric_limits<float>::quiet_NaN(), 0.0, avtest::kWhite, "00.0"}};
  const gfx::Point c = N1Centre(0);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.readout);
    // Only the left engine changes; the right one stays at 60, so its "60.0" can't be taken for
    // the readout looked up here.
    e.Sys().engineN1[0] = k.n1;
    e.w.Draw();
    const gfx::Primitive* pointer = Pointer(e, c);
    ASSERT_NE(pointer, nullptr);
    EXPECT_LT(Dist(pointer->points[1], OnDial(c, k.deg, D / 1.7)), 1e-6);
    EXPECT_EQ(pointer->pen->argb, k.colour);
    const gfx::Primitive* readout = e.Text(k.readout);
    ASSERT_NE(readout, nullptr);
    // The text is centred on its box, 0.2325 D right of the dial's centre, which is 18.6 px at the
    // design size.
    EXPECT_NEAR(readout->anchor.x, c.x + (0.565 - 0.1) / 2 * D, 1e-9);
    EXPECT_NEAR(readout->anchor.y, c.y - 0.03 * D, 1e-9);
    EXPECT_EQ(readout->colour, avtest::kWhite);
    bool box = false;
    for (const gfx::Primitive& p : e.Prims())
      if (p.kind == gfx::PrimitiveKind::kRectangle && Dist(p.rect.Center(), {c.x + 0.2325 * D, c.y - 0.175 * D}) < 1e-6)
        box = p.pen->argb == k.colour;
    EXPECT_TRUE(box) << "the readout box in the pointer's colour";
  }
  // Checked after the last case, so the frame drawn from a NaN has been through the canvas as
  // well.
  EXPECT_EQ(e.w.Canvas("EICAS").DroppedCalls(), 0);
}

// The faces: N1 scale ticks every 20 percent with "2", "6" and "10", the arc to
// 210 degrees, the red line at 204 degrees and the amber flight-phase limit; the
// EGT arcs white to 194 and amber from 196, the red line at the scale's end.
TEST(EicasN1Test, DialFaces) {
  EicasWorld e;
  Running(e);
  e.w.Draw();
  for (int engine = 0; engine < 2; ++engine) {
    SCOPED_TRACE(engine);
    const gfx::Point c = N1Centre(engine);
    // Seven ticks, 35 degrees or 20 percent apart, run from 0 to 210 degrees. At N1 60 the pointer
    // lies along tick 3, but it starts at the centre and LinesFrom matches start points only, so
    // it isn't counted.
    for (int tick = 0; tick <= 6; ++tick) {
      const auto lines = e.LinesFrom(OnDial(c, tick * 35.0, 0.4 * D));
      ASSERT_EQ(lines.size(), 1u) << "tick " << tick;
      EXPECT_LT(Dist(lines[0]->points[1], OnDial(c, tick * 35.0, 0.5 * D)), 1e-6);
      EXPECT_EQ(lines[0]->pen->argb, avtest::kWhite);
    }
    // The labels are tens of percent: "2" stands for 20 percent and sits at 35 degrees. Both dials
    // carry them, so the right one is picked by place.
    for (int tens : {2, 6, 10}) {
      bool found = false;
      for (const gfx::Primitive* t : e.Texts(std::to_string(tens)))
        found = found || Dist(t->anchor, OnDial(c, N1Deg(tens * 10.0), 0.3 * D)) < 1e-6;
      EXPECT_TRUE(found) << tens;
    }
    const auto scale = e.ArcsOn(c, D / 2);
    ASSERT_EQ(scale.size(), 1u);
    EXPECT_DOUBLE_EQ(scale[0]->startDeg, 0);
    EXPECT_DOUBLE_EQ(scale[0]->sweepDeg, 210);
    const gfx::Point red = OnDial(c, 204, D / 2);
    const auto redLine = e.LinesFrom(red);
    ASSERT_EQ(redLine.size(), 1u);
    EXPECT_EQ(redLine[0]->pen->argb, avtest::kRed);
    // The red line starts on the scale circle and runs 10 px left and 6.67 px up, whatever its
    // angle.
    EXPECT_LT(Dist(redLine[0]->points[1], {red.x - D / 8, red.y - D / 12}), 1e-9);
    // The flight-phase limit comes from n1LimitGroundAir, not from n1Limit: 97 percent lies at
    // 169.75 degrees.
    const auto phase = e.LinesFrom(OnDial(c, N1Deg(97), D / 3));
    ASSERT_EQ(phase.size(), 1u);
    EXPECT_EQ(phase[0]->pen->argb, avtest::kAmber);
    EXPECT_LT(Dist(phase[0]->points[1], OnDial(c, N1Deg(97), D / 2.1)), 1e-9);

    const gfx::Point g = EgtCentre(engine);
    const auto arcs = e.ArcsOn(g, D / 2);
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(arcs[0]->pen->argb, avtest::kWhite);
    EXPECT_DOUBLE_EQ(arcs[0]->sweepDeg, 194);
    EXPECT_EQ(arcs[1]->pen->argb, avtest::kAmber);
    EXPECT_DOUBLE_EQ(arcs[1]->startDeg, 196);
    // 196 plus 14 reaches the scale's end at 210 degrees, which is an EGT of 940. An EGT of 880,
    // the first to colour the pointer amber, lies at 196.6 degrees, just inside this arc.
    EXPECT_DOUBLE_EQ(arcs[1]->sweepDeg, 14);
    const gfx::Point end = OnDial(g, 210, D / 2);
    const auto endLine = e.LinesFrom(end);
    ASSERT_EQ(endLine.size(), 1u);
    EXPECT_EQ(endLine[0]->pen->argb, avtest::kRed);
    EXPECT_LT(Dist(endLine[0]->points[1], {end.x - D / 8, end.y - D / 12}), 1e-9);
  }
  const gfx::Primitive* n1 = e.Text("N1");
  ASSERT_NE(n1, nullptr);
  // One label serves both dials, midway between their centres and level with the bottom of the N1
  // scale.
  EXPECT_NEAR(n1->anchor.x, (N1Centre(0).x + N1Centre(1).x) / 2, 1e-9);
  EXPECT_NEAR(n1->anchor.y, N1Centre(0).y + D / 2, 1e-9);
  EXPECT_EQ(n1->options.v, gfx::VAnchor::kTop);
}

// A panel that scales the gauge scales the dials with it.
TEST(EicasN1Test, DialsFollowTheElementsSize) {
  // The world is built without opening the display, so that the instance can be opened at twice
  // the design size. Just one frame is drawn after that, with no wait for the fade, so only
  // geometry and font size are compared.
  EicasWorld e(false);
  Running(e);
  e.w.Open("EICAS", "EICAS", "CP", 640, 580);
  e.w.Draw();
  // The centre is worked out from the 640 by 580 size, since N1Centre and D hold for the design
  // size only.
  const gfx::Point c{0.51 * 640, 0.25 * 580};
  const auto pointer = e.LinesFrom(c);
  ASSERT_EQ(pointer.size(), 1u);
  EXPECT_LT(Dist(pointer[0]->points[1], OnDial(c, N1Deg(60), 0.25 * 640 / 1.7)), 1e-6);
  EXPECT_FLOAT_EQ(e.Text("N1")->font.size, static_cast<float>(15 * 640 / 330.0 * 1.15));
}

TEST(EicasN1Test, CommandArcOnlyForARealDifferenceOnARunningEngine) {
  EicasWorld e;
  Running(e);
  e.UseLeverModel();
  e.Sys().throttleReference[0] = 50;
  // The expected command comes from the lever function and the same model the display is given, so
  // the test doesn't depend on the model's figures.
  const double command = N1ForThrottlePosition(50, 0, 0, 0, nullptr, nullptr, &e.model);
  // Keeps every N1 in the cases positive, as up to 10 is taken off the command.
  ASSERT_GT(command, 20);
  const gfx::Point c = N1Centre(0);
  // The arc needs a difference of more than 1 percent, either way, and an engine that is running
  // or starting. A flow of 0.05 is too low to count as running, but start phase 1 brings the arc
  // back.
  struct Case {
    double offset;  // N1 below the command
    float fuelFlow;
    int32_t startPhase;
    bool arc;
  } cases[] = {{10, 2, 0, true}, {0.9, 2, 0, false}, {-0.9, 2, 0, false}, {10, 0.05f, 0, false},
               {10, 0, 0, false}, {10, 0.05f, 1, true}, {-10, 2, 0, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.offset << " below, flow " << k.fuelFlow << " start " << k.startPhase);
    e.Sys().engineN1[0] = static_cast<float>(command - k.offset);
    e.Sys().engineFuelFlow[0] = k.fuelFlow;
    e.Sys().engineStartPhase[0] = k.startPhase;
    e.w.Draw();
    const auto arcs = e.ArcsOn(c, D / 1.7);
    ASSERT_EQ(arcs.size(), k.arc ? 1u : 0u);
    // The command mark on the scale circle comes and goes with the arc.
    EXPECT_EQ(e.LinesFrom(OnDial(c, N1Deg(command), D / 2)).size(), k.arc ? 1u : 0u) << "the command mark";
    if (!k.arc) continue;
    // Read back from the record because the float field has rounded the value, and the display
    // works from that.
    const double n = e.Sys().engineN1[0];
    EXPECT_NEAR(arcs[0]->startDeg, N1Deg(n), 1e-4);
    // The sweep is signed: an engine 10 percent below the command gives 17.5 degrees, one 10
    // percent above gives -17.5.
    EXPECT_NEAR(arcs[0]->sweepDeg, N1Deg(command - n), 1e-4);
    EXPECT_EQ(arcs[0]->pen->argb, avtest::kWhite);
  }
}

// Without acsys there is no performance model: the lever's N1 is unknown, so no
// command arc, and the chevron falls back to the green limit (it read through a
// null model before).
TEST(EicasN1Test, WithoutAPerformanceModelNoArcAndTheGreenLimit) {
  EicasWorld e;
  Running(e);
  e.Sys().throttleReference[0] = 50;
  e.Sys().engineN1[0] = 20;
  // VNAV climb in the VNAV pitch mode is where the chevron takes the lever's N1 when a model is
  // present. Green at 95 therefore shows the fallback, not another branch.
  e.w.Autoflight().autothrottleMode = AT_MODE_THR_HLD;
  e.w.Autoflight().pitchMode = PITCH_MODE_VNAV;
  e.w.FmcState().vnavPhase = VNAV_CLIMB;
  e.w.Draw();
  EXPECT_TRUE(e.ArcsOn(N1Centre(0), D / 1.7).empty());
  const auto chevron = e.LinesFrom(OnDial(N1Centre(0), N1Deg(95), D / 1.9));
  ASSERT_EQ(chevron.size(), 2u);
  EXPECT_EQ(chevron[0]->pen->argb, avtest::kGreen);
  EXPECT_NE(e.Text("N1"), nullptr);
}

TEST(EicasN1Test, LimitChevronByAutothrottleAndVnav) {
  EicasWorld e;
  Running(e);
  e.UseLeverModel();
  // Both levers are set because the loop below expects the same chevron on both dials.
  e.Sys().throttleReference[0] = e.Sys().throttleReference[1] = 50;
  const double lever = N1ForThrottlePosition(50, 0, 0, 0, nullptr, nullptr, &e.model);
  // Modes 0 and 9 show the target of 88 even in a VNAV climb. Modes 2, 5 and 8 show the lever's
  // N1, but only with VNAV phase 1 or 3 and pitch mode 4; phase 2 or pitch mode 3 leaves the green
  // limit.
  struct Case {
    int32_t atMode, vnavPhase, pitchMode;
    double value;
    gfx::Argb colour;
  } cases[] = {
      {1, 0, 0, 95, avtest::kGreen},        {0, 1, 4, 88, avtest::kMagenta},      {9, 0, 0, 88, avtest::kMagenta},
      {2, 1, 4, lever, avtest::kMagenta},   {8, 3, 4, lever, avtest::kMagenta},   {5, 1, 4, lever, avtest::kMagenta},
      {2, 2, 4, 95, avtest::kGreen},        {2, 1, 3, 95, avtest::kGreen},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << k.atMode << " vnav " << k.vnavPhase << " pitch " << k.pitchMode);
    e.w.Autoflight().autothrottleMode = k.atMode;
    e.w.Autoflight().pitchMode = k.pitchMode;
    e.w.FmcState().vnavPhase = k.vnavPhase;
    e.w.Draw();
    for (int engine = 0; engine < 2; ++engine) {
      const double b = N1Deg(k.value);
      const gfx::Point tip = OnDial(N1Centre(engine), b, D / 1.9);
      const auto arms = e.LinesFrom(tip);
      // The chevron is two lines that share their tip as start point, just outside the scale
      // circle, so both are found there.
      ASSERT_EQ(arms.size(), 2u) << "engine " << engine;
      for (const gfx::Primitive* arm : arms) {
        EXPECT_EQ(arm->pen->argb, k.colour);
        EXPECT_NEAR(Dist(arm->points[0], arm->points[1]), D / 8, 1e-6);
      }
      // Opening outward: the arms at b - 0.35 and b + 0.35 radian.
      const double bRad = b * std::numbers::pi / 180.0;
      // This relies on the drawing order: the arm at the smaller angle is recorded first.
      EXPECT_NEAR(arms[0]->points[1].x, tip.x + D / 8 * std::cos(bRad - 0.35), 1e-6);
      EXPECT_NEAR(arms[1]->points[1].y, tip.y + D / 8 * std::sin(bRad + 0.35), 1e-6);
    }
  }
}

// An arm switch off, or the engine's failure word 1, takes the engine's marks
// away; the red line and the readout stay.
TEST(EicasN1Test, ArmSwitchOffOrFailedEngineLosesItsMarks) {
  struct Case {
    int32_t arm, failure;
  } cases[] = {{0, 0}, {1, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "arm " << k.arm << " failure " << k.failure);
    // A new world for each case keeps the first case's switch and frame counters out of the
    // second.
    EicasWorld e;
    Running(e);
    e.UseLeverModel();
    e.Sys().throttleReference[0] = e.Sys().throttleReference[1] = 50;
    // Only the left engine is disturbed. The right one must keep all its marks in the same frame,
    // which shows that switch and failure word act per engine.
    e.Arm().autothrottleArmLeft = k.arm;
    e.w.Irs().engineFailureLeft = k.failure;
    e.w.Draw(25);
    for (int engine = 0; engine < 2; ++engine) {
      SCOPED_TRACE(engine);
      const bool marks = engine == 1;
      const gfx::Point c = N1Centre(engine);
      const gfx::Primitive* pointer = Pointer(e, c);
      ASSERT_NE(pointer, nullptr);
      // Without its marks the pointer also gets shorter, ending on the scale circle at 40 px
      // instead of 47.06.
      EXPECT_NEAR(Dist(pointer->points[1], c), marks ? D / 1.7 : D / 2, 1e-6);
      EXPECT_EQ(e.LinesFrom(OnDial(c, N1Deg(97), D / 3)).size(), marks ? 1u : 0u) << "flight-phase limit";
      EXPECT_EQ(e.LinesFrom(OnDial(c, N1Deg(95), D / 1.9)).size(), marks ? 2u : 0u) << "chevron";
      EXPECT_EQ(e.ArcsOn(c, D / 1.7).size(), marks ? 1u : 0u) << "command arc";
      EXPECT_EQ(e.LinesFrom(OnDial(c, 204, D / 2)).size(), 1u) << "red line";
      EXPECT_NE(e.Text("60.0"), nullptr);
      int limitTexts = 0;
      // The limit text reads the same on both dials, so it is told apart by its truncated x: 181
      // on the left dial, 287 on the right.
      for (const gfx::Primitive* t : e.Texts("95.0"))
        limitTexts += t->anchor.x == std::trunc(c.x + 0.2325 * D) ? 1 : 0;
      EXPECT_EQ(limitTexts, marks ? 1 : 0) << "limit text";
    }
  }
}

TEST(EicasThrustReferenceTest, ModeDerateAndAssumedTemperatureTexts) {
  EicasWorld e;
  Running(e);
  // The left edge of the right dial, 228.8 at the design size. The texts are placed by factors of
  // this x: 1.03 gives 235.664, recorded as 235.
  const double x0 = N1Centre(1).x - D / 2;
  const double y0 = N1Centre(1).y - D / 2 + 0.2 * D;
  const double above = N1Centre(1).y - D / 2;
  e.Sys().thrustReferenceMode = THRUST_REF_TO;
  e.Sys().derate = 2;
  e.perf.assumedTemp = 40;
  e.w.Draw();
  ExpectGdiText(e, " +40c ", 1.03 * x0, above, avtest::kGreen);
  ExpectGdiText(e, "D-TO ", 1.03 * x0, y0, avtest::kGreen);
  ExpectGdiText(e, "2", 1.12 * x0, y0, avtest::kWhite);

  // The assumed temperature is still 40 here, so its absence below shows that the climb mode
  // doesn't display it. The derate digit is now part of the text, not a white text of its own.
  e.Sys().thrustReferenceMode = THRUST_REF_CLB;
  e.Sys().derate = 1;
  e.w.Draw();
  ExpectGdiText(e, "CLB1", 1.05 * x0, y0, avtest::kGreen);
  EXPECT_EQ(e.Text(" +40c "), nullptr);

  // Without the ACT performance record there is no assumed temperature.
  e.Sys().thrustReferenceMode = THRUST_REF_TO;
  e.Sys().derate = 0;
  e.w.Block().fmcPointers()->perfAct = nullptr;
  e.w.Draw();
  ExpectGdiText(e, "TO", 1.03 * x0, y0, avtest::kGreen);
  EXPECT_EQ(e.Text(" +40c "), nullptr);

  e.Sys().thrustReferenceMode = THRUST_REF_CRZ;
  // With the right throttle reference below zero the mode's place is drawn as blanks, so the text
  // there is still found while "CRZ" is not.
  e.Sys().throttleReference[1] = -5;
  e.w.Draw();
  ExpectGdiText(e, "      ", 1.03 * x0, y0, avtest::kGreen);
  EXPECT_EQ(e.Text("CRZ"), nullptr);
}

TEST(EicasThrustReferenceTest, ReverseTextColourFollowsEachEnginesCounters) {
  EicasWorld e;
  Running(e);
  const double y0 = N1Centre(0).y - D / 2 + 0.2 * D;
  // Finds the text by its place and GDI font, not its content, because the content changes between
  // the limit, REV and blanks.
  const auto limitText = [&](int engine) -> const gfx::Primitive* {
    const double x = std::trunc(N1Centre(engine).x + 0.2325 * D);
    for (const gfx::Primitive& p : e.Prims())
      if (p.kind == gfx::PrimitiveKind::kText && p.font.gdiCellHeight && p.anchor.x == x && p.anchor.y == std::trunc(y0))
        return &p;
    return nullptr;
  };
  const auto expect = [&](int engine, const char* text, gfx::Argb colour, int frame) {
    const gfx::Primitive* t = limitText(engine);
    ASSERT_NE(t, nullptr) << "engine " << engine << " frame " << frame;
    EXPECT_EQ(t->text, text) << "engine " << engine << " frame " << frame;
    EXPECT_EQ(t->colour, colour) << "engine " << engine << " frame " << frame;
  };
  // Settle past the amber of the module's first frames.
  e.w.Draw(25);
  expect(0, "95.0", avtest::kGreen, 0);
  e.Sys().throttleReference[0] = -10;
  // A change of reverse state shows an amber REV for 20 frames and settles on the 21st.
  for (int frame = 1; frame <= 20; ++frame) {
    e.w.Draw();
    expect(0, " REV ", avtest::kAmber, frame);
    if (frame <= 10) expect(1, "95.0", avtest::kGreen, frame);
    // Set after frame 10 is drawn, so the right engine's first reverse frame is frame 11 of this
    // loop.
    if (frame == 10) e.Sys().throttleReference[1] = -10;
  }
  e.w.Draw();
  expect(0, " REV ", avtest::kGreen, 21);
  // On the left engine's 21st frame the right one is only at its 11th, so it must still be amber;
  // a shared counter would have turned both green.
  expect(1, " REV ", avtest::kAmber, 11);
  // Leaving reverse runs the same 20 frames, with REV kept in amber before the limit returns.
  e.Sys().throttleReference[0] = 20;
  for (int frame = 1; frame <= 20; ++frame) {
    e.w.Draw();
    expect(0, " REV ", avtest::kAmber, frame);
  }
  e.w.Draw();
  expect(0, "95.0", avtest::kGreen, 21);
  expect(1, " REV ", avtest::kGreen, 21);
  e.Sys().throttleReference[1] = 20;
  e.Sys().n1Limit = 0;
  // Twenty frames of amber REV and one settled frame. With a limit of 0 the place then holds
  // blanks instead of a number.
  e.w.Draw(21);
  expect(1, "     ", avtest::kGreen, 21);
}

TEST(EicasEgtTest, PointerColourAngleAndReadout) {
  EicasWorld e;
  Running(e);
  // The angle stops at 0 for -5 while the readout keeps the sign, unlike N1, whose readout is held
  // at "00.0". White changes to amber at exactly 880 and to red at 940.
  struct Case {
    float egt;
    double deg;
    gfx::Argb colour;
    const char* readout;
  } cases[] = {{879, 879 * 210.0 / 940, avtest::kWhite, " 879"},
               {880, 880 * 210.0 / 940, avtest::kAmber, " 880"},
               {940, 210.0, avtest::kRed, " 940"},
               {-5, 0.0, avtest::kWhite, "  -5"}};
  const gfx::Point c = EgtCentre(1);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.readout);
    e.Sys().engineEgt[1] = k.egt;
    e.w.Draw();
    const gfx::Primitive* pointer = Pointer(e, c);
    ASSERT_NE(pointer, nullptr);
    EXPECT_LT(Dist(pointer->points[1], OnDial(c, k.deg, D / 2)), 1e-4);
    EXPECT_EQ(pointer->pen->argb, k.colour);
    const gfx::Primitive* readout = e.Text(k.readout);
    ASSERT_NE(readout, nullptr);
    // The readout is centred between 0.98 times the centre's x and the dial's right edge, at
    // 286.112 for this dial.
    EXPECT_NEAR(readout->anchor.x, (0.98 * c.x + c.x + D / 2) / 2, 1e-9);
    EXPECT_NEAR(readout->anchor.y, c.y - 0.03 * D, 1e-9);
  }
}

TEST(EicasEgtTest, StartLimitOnlyWhileStarting) {
  EicasWorld e;
  Running(e);
  const gfx::Point mark = OnDial(EgtCentre(1), 145, D / 2);
  // Phase 1 comes first so that the following frames also prove the mark is taken away again.
  for (int32_t phase : {1, 0, 2}) {
    SCOPED_TRACE(phase);
    e.Sys().engineStartPhase[1] = phase;
    e.w.Draw();
    const auto lines = e.LinesFrom(mark);
    ASSERT_EQ(lines.size(), phase == 1 ? 1u : 0u);
    if (phase != 1) continue;
    EXPECT_EQ(lines[0]->pen->argb, avtest::kRed);
    EXPECT_NEAR(lines[0]->points[1].x, mark.x - D / 8, 1e-9);
    // The start mark slopes down from the scale, where the red line at the scale's end slopes up.
    EXPECT_NEAR(lines[0]->points[1].y, mark.y + D / 12, 1e-9);
    EXPECT_TRUE(e.LinesFrom(OnDial(EgtCentre(0), 145, D / 2)).empty());
  }
}

TEST(EicasEgtTest, EngineAntiIceShowsTai) {
  EicasWorld e;
  e.AntiIce().engineAntiIceRight = 1;
  e.w.Draw();
  const auto tai = e.Texts("TAI");
  // A single text proves that the left dial, whose anti-ice is off, shows none.
  ASSERT_EQ(tai.size(), 1u);
  EXPECT_NEAR(tai[0]->anchor.x, N1Centre(1).x, 1e-9);
  EXPECT_NEAR(tai[0]->anchor.y, N1Centre(1).y + D / 1.7 + 3, 1e-9);
  EXPECT_EQ(tai[0]->colour, avtest::kGreen);
}

// The temperature token reaches the integer conversion only when finite.
TEST(EicasTatTest, ReadoutRoundsTheTokensTemperature) {
  EicasWorld e;
  // The readout adds 0.5 and cuts towards zero: -4.6 becomes -4.1 and shows -4, and 0.4 becomes
  // 0.9 and shows +0. NaN and 1e12 leave the readout out but keep the label.
  struct Case {
    double celsius;
    const char* text;  // null: no readout
  } cases[] = {{-4.6, " -4c"}, {15.0, "+15c"}, {0.4, " +0c"},
               {std::numeric_limits<double>::quiet_NaN(), nullptr}, {1e12, nullptr}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.celsius);
    // The display multiplies the token by 256 to get degrees, so 15 degrees is set as 0.05859375.
    e.w.SetToken(simtoken::kInletTemperature, k.celsius / 256.0);
    e.w.Draw();
    const gfx::Primitive* label = e.Text("TAT");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->colour, avtest::kCyan);
    int readouts = 0;
    // Searching by place and alignment also catches a readout with unexpected text, which a lookup
    // by string would miss.
    for (const gfx::Primitive& p : e.Prims())
      if (p.kind == gfx::PrimitiveKind::kText && p.options.h == gfx::HAlign::kRight &&
          std::fabs(p.anchor.x - 0.61 * kEicasW) < 1e-9 && std::fabs(p.anchor.y - 0.07 * kEicasH) < 1e-9) {
        ++readouts;
        EXPECT_EQ(p.text, k.text ? k.text : "");
        EXPECT_EQ(p.colour, avtest::kWhite);
      }
    EXPECT_EQ(readouts, k.text ? 1 : 0);
  }
}

}  // namespace
