// Dial angles, pointer colours, readouts and the arc / marker rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "eicasview/engines/dial_math.h"

namespace {

TEST(DialMathTest, N1PointerAngleColourAndReadout) {
  struct Case { double n1; double angle; DialColour colour; const char* readout; };
  const Case cases[] = {
      {130.0, 210.0, DialColour::Red, "120.0"},
      {116.9, 116.9 * 210 / 120, DialColour::White, "116.9"},
      {117.0, 117.0 * 210 / 120, DialColour::Red, "117.0"},
      {60.0, 105.0, DialColour::White, "60.0"},
      {5.25, 5.25 * 210 / 120, DialColour::White, "05.2"},
      {-3.0, 0.0, DialColour::White, "00.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n1);
    EXPECT_NEAR(N1AngleDeg(c.n1), c.angle, 1e-9);
    EXPECT_EQ(N1PointerColour(c.n1), c.colour);
    EXPECT_EQ(FormatN1Readout(c.n1), c.readout);
  }
}

TEST(DialMathTest, EgtPointerAngleColourAndReadout) {
  struct Case { double egt; double angle; DialColour colour; const char* readout; };
  const Case cases[] = {
      {879.0, 879.0 * 210 / 940, DialColour::White, " 879"},
      {880.0, 880.0 * 210 / 940, DialColour::Amber, " 880"},
      {940.0, 210.0, DialColour::Red, " 940"},
      {-5.0, 0.0, DialColour::White, "  -5"},
      {600.0, 600.0 * 210 / 940, DialColour::White, " 600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.egt);
    EXPECT_NEAR(EgtAngleDeg(c.egt), c.angle, 1e-9);
    EXPECT_EQ(EgtPointerColour(c.egt), c.colour);
    EXPECT_EQ(FormatEgtReadout(c.egt), c.readout);
  }
}

TEST(DialMathTest, TatReadoutPadsSignedValue) {
  EXPECT_EQ(FormatTatReadout(-4.6), " -4c");  // trunc(-4.1)
  EXPECT_EQ(FormatTatReadout(15.4), "+15c");
  EXPECT_EQ(FormatTatReadout(0.0), " +0c");
  EXPECT_EQ(FormatTatReadout(-40.6), "-40c");  // trunc(-40.1)
}

// A record value that is not a number or is huge never reaches the int conversion.
TEST(DialMathTest, TatReadoutRejectsNonFiniteAndHugeValues) {
  EXPECT_EQ(FormatTatReadout(std::numeric_limits<double>::quiet_NaN()), "");
  EXPECT_EQ(FormatTatReadout(std::numeric_limits<double>::infinity()), "");
  EXPECT_EQ(FormatTatReadout(1e12), "");
}

TEST(DialMathTest, CommandArcCondition) {
  struct Case { double c, n, ff; int start; bool cond; bool arc; };
  const Case cases[] = {
      {90.0, 85.0, 1.0, 0, true, true},
      {85.9, 85.0, 1.0, 0, true, false},   // within 1 percent
      {84.0, 85.5, 1.0, 0, true, true},    // below the pointer too
      {90.0, 85.0, 0.1, 0, true, false},   // not running
      {90.0, 20.0, 0.0, 1, true, true},    // starting
      {90.0, 85.0, 1.0, 0, false, false},  // arm switch off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c);
    EXPECT_EQ(ShowCommandArc(c.c, c.n, c.ff, c.start, c.cond), c.arc);
  }
}

TEST(DialMathTest, LimitMarkerRule) {
  struct Case { LimitMarkerInputs in; bool shown; double value; DialColour colour; };
  const Case cases[] = {
      // vnav, pitch, at mode: the plain limit in green.
      {{95.0, 88.0, 80.0, 0, 0, 1, true}, true, 95.0, DialColour::Green},
      // autothrottle mode 0: the target in magenta whatever VNAV does.
      {{95.0, 88.0, 80.0, 1, 4, 0, true}, true, 88.0, DialColour::Magenta},
      {{95.0, 88.0, 80.0, 0, 0, 9, true}, true, 88.0, DialColour::Magenta},
      // VNAV climb, pitch mode 4, engaged: the lever's N1 in magenta.
      {{95.0, 88.0, 80.0, 1, 4, 2, true}, true, 80.0, DialColour::Magenta},
      {{95.0, 88.0, 80.0, 3, 4, 8, true}, true, 80.0, DialColour::Magenta},
      {{95.0, 88.0, 80.0, 2, 4, 2, true}, true, 95.0, DialColour::Green},
      {{95.0, 88.0, 80.0, 1, 3, 2, true}, true, 95.0, DialColour::Green},
      // No limit, or the arm switch off: no marker.
      {{0.0, 88.0, 80.0, 0, 0, 1, true}, false, 0.0, DialColour::Green},
      {{95.0, 88.0, 80.0, 0, 0, 0, false}, false, 0.0, DialColour::Green},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const LimitMarker m = ChooseLimitMarker(c.in);
    EXPECT_EQ(m.shown, c.shown);
    if (!c.shown) continue;
    EXPECT_DOUBLE_EQ(m.value, c.value);
    EXPECT_EQ(m.colour, c.colour);
  }
}

// Without a performance model there is no lever N1: the green limit marker stays.
TEST(DialMathTest, LimitMarkerWithoutPerformanceModelFallsBackToLimit) {
  LimitMarkerInputs in{95.0, 88.0, std::nullopt, 1, 4, 2, true};
  const LimitMarker m = ChooseLimitMarker(in);
  EXPECT_TRUE(m.shown);
  EXPECT_DOUBLE_EQ(m.value, 95.0);
  EXPECT_EQ(m.colour, DialColour::Green);
}

}  // namespace
