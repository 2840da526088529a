// The EADI's arithmetic as free functions: speeds and limits, the rolling
// digits, the annunciator's words, change boxes and decision height alert, the
// flight director filters and the advisory's path angle.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "adiview/attitude/vertical_speed_cue.h"
#include "adiview/fma/decision_height.h"
#include "adiview/fma/fma_words.h"
#include "adiview/fma/mode_change_box.h"
#include "adiview/guidance/flight_director_filter.h"
#include "adiview/speed/speed_drums.h"
#include "adiview/speed/speed_limits.h"
#include "adiview/speed/speed_tape.h"
#include "adiview/speed/fast_slow_indicator.h"

namespace {

// Checks the display's calculations without loading the module or drawing. The speed functions,
// drum figures and annunciator words are plain results of their arguments, tested by tables of
// inputs and expected values. The change boxes, decision height alert and flight director filters
// keep state in a struct that the caller passes to a step function once a frame, so those tests
// depend on the order of the calls. Bad numbers, such as NaN or infinity, are fed in to pin down
// what each function gives for them.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// Weights are held between 220 and 420, so 219 gives the 119 of 220 and infinity the 179 of 420. A
// weight of 1 or less, or NaN, gives 0, while 2 is already held at the lower end. The curve is not
// straight: a line between the ends would give 152 at 330, not 148.
TEST(EadiSpeedArithmeticTest, ReferenceSpeedByWeight) {
  struct Case {
    double weight;
    int32_t speed;
  } cases[] = {{330, 148}, {420, 179}, {220, 119}, {420.5, 179}, {219, 119}, {400, 172},
               {1, 0},     {0, 0},     {-5, 0},    {NaN, 0},     {INF, 179}, {2, 119}};
  for (const Case& c : cases) EXPECT_EQ(ReferenceSpeed(c.weight), c.speed) << c.weight;
}

// The raw speed is in 1/128 knot, is cut to whole knots and capped at 350. Flaps then lower it
// between breakpoints: 340.7 becomes 340, and 819 is half of 1638, so the result is halfway from
// 340 to 250, or 295. The first segment still applies at 1639 and the next takes over at 1640,
// which is why both are listed. Gear works towards 270 at 4000, so 2000 gives 305 from 340, but it
// never raises a lower speed such as 260.
TEST(EadiSpeedArithmeticTest, MaximumSpeedByFlapPlacardAndGear) {
  struct Case {
    double raw, flaps, gear, vmax;
  } cases[] = {
      {350 * 128, 1638, 0, 250},        {350 * 128, 1639, 0, 350 - 100 * 1639 / 1638.0},
      {350 * 128, 1640, 0, 250 - 20 * 2 / 2310.0}, {340.7 * 128, 819, 0, 295},
      {400 * 128, 0, 0, 350},           {340 * 128, 0, 2000, 305},
      {340 * 128, 0, 4000, 270},        {340 * 128, 0, 9000, 270},
      {260 * 128, 0, 4000, 260},        {350 * 128, 3948, 0, 230},
      {350 * 128, 7896, 0, 215},        {350 * 128, 9080, 0, 210},
      {350 * 128, 13146, 0, 180},       {350 * 128, 16383, 0, 170},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(MaximumSpeed(c.raw, c.flaps, c.gear), c.vmax, 1e-9) << c.raw / 128 << " flaps " << c.flaps;
  EXPECT_TRUE(std::isnan(MaximumSpeed(NaN, 0, 0)));
  EXPECT_TRUE(std::isnan(MaximumSpeed(350 * 128, INF, 0)));
}

// Values between breakpoints are interpolated: flaps 819 lie halfway to 1638, so the result is
// halfway between 202 and 168, or 185. NaN comes back as NaN here, whereas the reference speed
// turns it into 0.
TEST(EadiSpeedArithmeticTest, MinimumSpeedByWeightAndFlaps) {
  // Weight 420: w = 1, breakpoints 202, 168, 152, 148, 145, 138, 136.
  struct Case {
    double weight, flaps, vmin;
  } cases[] = {{420, 0, 202},      {420, 1638, 168}, {420, 819, 185},       {420, 3948, 152},
               {420, 7896, 148},   {420, 9080, 145}, {420, 13146, 138},    {420, 16383, 136},
               {310, 0, 165},      {310, 1638, 137}};  // w = 0.5: 165, int(137)
  for (const Case& c : cases) EXPECT_NEAR(MinimumSpeed(c.weight, c.flaps), c.vmin, 1e-9) << c.weight << " " << c.flaps;
  EXPECT_TRUE(std::isnan(MinimumSpeed(NaN, 0)));
}

// The ones drum works on the speed plus 0.5: 123.25 becomes 123.75, giving digit 3 and roll 0.75.
// Tens and hundreds use the speed itself and roll only while the digits below them pass from 9 to
// 0. At 149.5 the tens roll by 0.5 and the hundreds stay; at 99.75 both roll by 0.75. NaN reads
// like 0.
TEST(EadiSpeedArithmeticTest, RollingDrums) {
  struct Case {
    double speed;
    int hundreds, tens, ones;
    double onesRoll, tensRoll, hundredsRoll;
  } cases[] = {
      {149.5, 1, 4, 0, 0.0, 0.5, 0},  {250, 2, 5, 0, 0.5, 0, 0},   {99.75, 0, 9, 0, 0.25, 0.75, 0.75},
      {123.25, 1, 2, 3, 0.75, 0, 0},  {0, 0, 0, 0, 0.5, 0, 0},     {NaN, 0, 0, 0, 0.5, 0, 0},
  };
  for (const Case& c : cases) {
    const SpeedDrums d = MakeSpeedDrums(c.speed);
    SCOPED_TRACE(c.speed);
    EXPECT_EQ(d.hundreds, c.hundreds);
    EXPECT_EQ(d.tens, c.tens);
    EXPECT_EQ(d.ones, c.ones);
    EXPECT_NEAR(d.onesRoll, c.onesRoll, 1e-9);
    EXPECT_NEAR(d.tensRoll, c.tensRoll, 1e-9);
    EXPECT_NEAR(d.hundredsRoll, c.hundredsRoll, 1e-9);
  }
  // A drum lists the next digit, the current one and the previous one from top to bottom, wrapping
  // between 9 and 0. The flag blanks a zero and the digit below it, and changes nothing for a 2.
  EXPECT_EQ(DrumText(4, false), "5\n4\n3");
  EXPECT_EQ(DrumText(9, false), "0\n9\n8");
  EXPECT_EQ(DrumText(0, false), "1\n0\n9");
  EXPECT_EQ(DrumText(0, true), "1\n\n ");
  EXPECT_EQ(DrumText(2, true), "3\n2\n1");
}

TEST(EadiFmaWordsTest, BothLayoutsPadded) {
  using L = FmaLayout;
  // In mode 6 the submode picks the word, but an unknown submode such as 9, or no submode data,
  // falls back to VNAV. Mode 8 looks at the pitch mode instead: 7 gives GA and 6 gives N1. Modes
  // without a word give an empty string.
  struct Case {
    int32_t mode, submode;
    bool have;
    int32_t pitch;
    const char *classic, *tape;
  } at[] = {{2, 0, true, 0, "THR HLD", "THR HLD"}, {3, 0, true, 0, "N1", "  N1   "},
            {4, 0, true, 0, "SPD", "  SPD  "},    {5, 0, true, 0, "FL CH", " FL CH "},
            {6, 1, true, 0, "IDLE", " IDLE  "},   {6, 2, true, 0, "THR HLD", "THR HLD"},
            {6, 3, true, 0, "SPD", "  SPD  "},    {6, 4, true, 0, "N1", "  N1   "},
            {6, 9, true, 0, "VNAV", " VNAV  "},   {6, 1, false, 0, "VNAV", " VNAV  "},
            {7, 0, true, 0, "IDLE", " IDLE  "},   {8, 0, true, 7, "GA", "  GA   "},
            {8, 0, true, 6, "N1", "  N1   "},     {9, 0, true, 0, "", ""},
            {1, 0, true, 0, "", ""}};
  for (const Case& c : at) {
    EXPECT_EQ(AutothrottleWord(L::kClassic, c.mode, c.submode, c.have, c.pitch), c.classic) << c.mode;
    EXPECT_EQ(AutothrottleWord(L::kTape, c.mode, c.submode, c.have, c.pitch), c.tape) << c.mode;
  }
  // Altitude capture replaces the word of pitch modes 2 and 3 with ALT CAP. The submode counts
  // only in mode 4, where 0 leaves the plain VNAV.
  struct Pitch {
    int32_t mode, cap, sub;
    const char *classic, *tape;
  } pitch[] = {{1, 0, 0, "ALT HLD", "ALT HLD"}, {2, 0, 0, "V/S", "  V/S  "},   {2, 1, 0, "ALT CAP", "ALT CAP"},
               {3, 0, 0, "SPD", "  SPD  "},     {3, 1, 0, "ALT CAP", "ALT CAP"}, {4, 0, 1, "VNAV SPD", "VNAV SPD"},
               {4, 0, 2, "VNAV PTH", "VNAV PTH"}, {4, 0, 3, "VNAV ALT", "VNAV ALT"}, {4, 0, 0, "VNAV", "  VNAV  "},
               {5, 0, 0, "G/S", "  G/S  "},     {6, 0, 0, "TO", "   TO   "},    {7, 0, 0, "GA", "   GA   "},
               {8, 0, 0, "FLARE", " FLARE "},   {0, 0, 0, "", ""}};
  for (const Pitch& c : pitch) {
    EXPECT_EQ(ActivePitchWord(L::kClassic, c.mode, c.cap, c.sub), c.classic) << c.mode;
    EXPECT_EQ(ActivePitchWord(L::kTape, c.mode, c.cap, c.sub), c.tape) << c.mode;
  }
  // The armed tables are narrower than the active one: roll mode 1 reads HDG HLD when active but
  // has no armed word.
  struct Simple {
    int32_t v;
    const char *classic, *tape;
  } armedPitch[] = {{4, "VNAV", " VNAV"}, {5, "G/S", " G/S"}, {8, "FLARE", "FLARE"}, {3, "", ""}},
    armedRoll[] = {{3, "LNAV", " LNAV  "}, {4, "LOC", "  LOC  "}, {5, "B/CRS", " B/CRS "}, {8, "ROLLOUT", "ROLLOUT"}, {1, "", ""}},
    roll[] = {{1, "HDG HLD", "HDG HLD"}, {2, "HDG SEL", "HDG SEL"}, {3, "LNAV", " LNAV  "}, {4, "LOC", "  LOC  "},
              {5, "B/CRS", " B/CRS "},   {6, "TO", "  TO   "},        {7, "GA", "  GA   "},   {8, "ROLLOUT", "ROLLOUT"},
              {9, "", ""}};
  for (const Simple& c : armedPitch) {
    EXPECT_EQ(ArmedPitchWord(L::kClassic, c.v), c.classic);
    EXPECT_EQ(ArmedPitchWord(L::kTape, c.v), c.tape);
  }
  for (const Simple& c : armedRoll) {
    EXPECT_EQ(ArmedRollWord(L::kClassic, c.v), c.classic);
    EXPECT_EQ(ArmedRollWord(L::kTape, c.v), c.tape);
  }
  for (const Simple& c : roll) {
    EXPECT_EQ(ActiveRollWord(L::kClassic, c.v), c.classic);
    EXPECT_EQ(ActiveRollWord(L::kTape, c.v), c.tape);
  }
  EXPECT_EQ(AutoflightStatusWord(2, false), "CWS");
  EXPECT_EQ(AutoflightStatusWord(3, false), "CMD");
  EXPECT_EQ(AutoflightStatusWord(1, true), "FD");
  EXPECT_EQ(AutoflightStatusWord(1, false), "");
}

TEST(EadiModeChangeBoxTest, ChangesAndTheirSubmodes) {
  ModeChangeBoxes b;
  FmaModes m;
  m.autothrottle = 6;
  m.autothrottleSubmode = 1;
  m.pitch = 2;
  m.roll = 3;
  // The first step only records the modes to compare with, so starting up with modes already
  // engaged raises no box.
  StepModeChangeBoxes(b, m);
  EXPECT_EQ(b.autothrottle + b.pitch + b.roll, 0) << "no box at start";
  struct Case {
    void (*change)(FmaModes&);
    int32_t at, pitch, roll;
  } cases[] = {
      {[](FmaModes& x) { x.autothrottleSubmode = 3; }, MODE_BOX_START, 0, 0},
      {[](FmaModes& x) { x.altCapture = 1; }, 0, MODE_BOX_START, 0},
      {[](FmaModes& x) { x.pitchSubmode = 2; }, 0, 0, 0},  // pitch 2 does not show its VNAV submode
      {[](FmaModes& x) { x.roll = 4; }, 0, 0, MODE_BOX_START},
  };
  for (const Case& c : cases) {
    // Each case works on a copy of the settled state, so one change cannot show up as a second
    // change in the next case.
    ModeChangeBoxes boxes = b;
    FmaModes now = m;
    c.change(now);
    StepModeChangeBoxes(boxes, now);
    EXPECT_EQ(boxes.autothrottle, c.at);
    EXPECT_EQ(boxes.pitch, c.pitch);
    EXPECT_EQ(boxes.roll, c.roll);
  }
  // 89 frames with the box, the change's included.
  FmaModes now = m;
  now.roll = 4;
  int shown = 0;
  // The same modes are passed every time, so only the first step sees a change. That step is
  // counted too, which makes 89 frames with a box and 11 without.
  for (int i = 0; i < 100; ++i) {
    StepModeChangeBoxes(b, now);
    shown += b.roll != 0;
  }
  EXPECT_EQ(shown, 89);
}

// A request is the height plus 10000. The step returns the height without it, and the caller has
// to store that value, as the test does by setting 200 again; otherwise the next step would see a
// new request.
TEST(EadiDecisionHeightTest, StateMachine) {
  DecisionHeightAlert a;
  DecisionHeightInputs in;
  in.decisionHeight = 10200;
  in.radioAltitude = 3000;
  in.verticalSpeedRaw = -1000;
  EXPECT_EQ(StepDecisionHeight(a, in), 200) << "the request is taken off";
  EXPECT_EQ(a.dhArmed, 0);
  EXPECT_EQ(a.dhReset, 1);
  in.decisionHeight = 200;
  StepDecisionHeight(a, in);
  EXPECT_EQ(a.dhArmed, 1) << "armed again the frame after, above 275 ft";
  EXPECT_EQ(a.dhReset, 0);
  // Equal to the decision height is enough to fire once armed. The tick is kept as the start of
  // the blink.
  in.radioAltitude = 200;
  in.tick = 77;
  EXPECT_EQ(StepDecisionHeight(a, in), 200);
  EXPECT_EQ(a.dhAlert, 1);
  EXPECT_EQ(a.dhAlertTick, 77);
  in.decisionHeight = 10200;
  in.radioAltitude = 150;
  EXPECT_EQ(StepDecisionHeight(a, in), 200);
  EXPECT_EQ(a.dhAlert, 0);
  EXPECT_EQ(a.dhReset, 1);
  EXPECT_EQ(a.dhArmed, 0);
  in.decisionHeight = 200;
  // At 150 ft the aircraft is below 200 + 75, so the reset holds and the alert stays off although
  // the height and descent would otherwise call for it.
  StepDecisionHeight(a, in);
  EXPECT_EQ(a.dhAlert, 0) << "not armed since the reset";
  in.decisionHeight = 10200;
  in.onGround = true;
  EXPECT_EQ(StepDecisionHeight(a, in), 200) << "on the ground too";
  // Blinking letters.
  DecisionHeightAlert blinking;
  blinking.dhAlert = 1;
  blinking.dhAlertTick = 5;
  // The last argument is the number of ticks since the alert began, not a clock value: 5 is blank
  // even though the stored start is also 5. At 37 the five-tick pattern would be blank again, but
  // the blink is over.
  EXPECT_EQ(DecisionHeightText(200, blinking, 4), "DH200");
  EXPECT_EQ(DecisionHeightText(200, blinking, 5), "  200");
  EXPECT_EQ(DecisionHeightText(200, blinking, 10), "DH200");
  EXPECT_EQ(DecisionHeightText(200, blinking, 37), "DH200");
  EndDecisionHeightBlink(blinking, 36);
  EXPECT_EQ(blinking.dhAlertTick, 5);
  EndDecisionHeightBlink(blinking, 37);
  EXPECT_EQ(blinking.dhAlertTick, kNoTick);
}

TEST(EadiFlightDirectorFilterTest, SplitCueFollowsAtItsRates) {
  SplitCueFilter f;
  StepSplitCue(f, 2, 0, true);
  EXPECT_EQ(f.pitch, 2);
  EXPECT_EQ(f.roll, 0);
  int frames = 0;
  // The small margin absorbs rounding in the repeated 0.1 steps, and the frame limit ends the loop
  // if the target is never reached.
  while (f.roll > -5 + 1e-9 && frames < 1000) {
    StepSplitCue(f, 2, 5, true);
    ++frames;
  }
  EXPECT_EQ(frames, 50) << "a 5-degree roll step takes 50 frames";
  StepSplitCue(f, 20, -40, true);
  EXPECT_NEAR(f.pitch, 2.3, 1e-9);
  StepSplitCue(f, NaN, NaN, true);
  EXPECT_NEAR(f.pitch, 2.3, 1e-9) << "a NaN command is ignored";
  EXPECT_NEAR(f.roll, -4.9, 1e-9);
  SplitCueFilter ground;
  StepSplitCue(ground, 12, -40, false);
  EXPECT_EQ(ground.pitch, 12) << "not limited on the ground";
  EXPECT_EQ(ground.roll, 10) << "roll limited to 10";
}

// Bank and cue roll together may reach 25 degrees, or 0.4363 rad. With 20 degrees of bank only 5
// degrees are left, which is the 0.0873 rad expected. Pitch is scaled by R / 22 per degree and,
// after the first step, moves 0.3 a frame.
TEST(EadiFlightDirectorFilterTest, SingleCueKeepsBankPlusRollWithin25Degrees) {
  SingleCueFilter f;
  const double R = 100.62;
  for (int i = 0; i < 10; ++i) StepSingleCue(f, 0, -4, true, R, 20);
  EXPECT_NEAR(f.roll, 0.4363323 - 20 * 0.017453292522222223, 1e-9);
  EXPECT_NEAR(f.roll, 0.0873, 1e-4);
  SingleCueFilter g;
  StepSingleCue(g, 10, 0, true, R, 0);
  EXPECT_NEAR(g.pitch, 5 * R / 22, 1e-9) << "limited to 5 degrees in the air";
  StepSingleCue(g, -10, 0, true, R, 0);
  EXPECT_NEAR(g.pitch, 5 * R / 22 - 0.3, 1e-9);
  StepSingleCue(g, NaN, NaN, true, R, NaN);
  EXPECT_NEAR(g.pitch, 5 * R / 22 - 0.3, 1e-9);
  EXPECT_TRUE(std::isfinite(g.roll));
}

// The result is the angle to the target vertical speed less the angle now flown, in radians. Half
// a knot is about 0.84 ft/s, too slow to divide by, so it gives 0. At 250 knots, about 422 ft/s, a
// target of -2000 ft/min from level flight gives about -0.079.
TEST(EadiVerticalSpeedCueArithmeticTest, TargetPathAngleDelta) {
  EXPECT_EQ(TargetPathAngleDelta(1500, 0.5, 0), 0.0) << "not above 1 ft/s";
  EXPECT_NEAR(TargetPathAngleDelta(1500, 250, 1500 / 0.7689), 0.0, 1e-12);
  const double v = 250 * 1.6878056;
  EXPECT_NEAR(TargetPathAngleDelta(-2000, 250, 0), std::atan(-2000 / (60 * v)), 1e-12);
  EXPECT_EQ(TargetPathAngleDelta(1500, NaN, 0), 0.0);
}

}  // namespace

namespace {

// The limit squares were stepped from the limit's own y toward the tape: a
// wild limit (a garbage gross weight) ran millions of steps in one frame. They
// now start at the first square that can reach the band, in the same phase.
TEST(EadiSpeedArithmeticTest, LimitBarsStartNearTheBandInTheirPhase) {
  // Squares of height 9 are spaced 18 apart. From 150 upwards the edges are 150, 132, 114, 96, 78
  // and 60; the next, 42, lies above the top of the band.
  const double n = 9, top = 51.6, bottom = 222.88 + 1;
  const std::vector<double> near = LimitBarEdges(150, n, top, bottom, true);
  ASSERT_EQ(near.size(), 6u);
  EXPECT_EQ(near[0], 150);
  EXPECT_EQ(near[1], 132);
  // From far below the tape: the same phase as stepping all the way.
  const double far = 150 + 18 * 1e6;
  const std::vector<double> fromFar = LimitBarEdges(far, n, top, bottom, true);
  ASSERT_FALSE(fromFar.empty());
  EXPECT_LE(fromFar[0], bottom + n);
  EXPECT_NEAR(std::fmod(far - fromFar[0], 18), 0, 1e-6);
  EXPECT_NEAR(fromFar.back(), near.back(), 1e-6);
  EXPECT_TRUE(LimitBarEdges(INF, n, top, bottom, true).empty());
  EXPECT_TRUE(LimitBarEdges(NaN, n, top, bottom, false).empty());
  // Only the count is checked for 1e300, because a double that large cannot resolve steps of 18
  // and has no phase to keep. The band is about 172 high, or fewer than ten steps.
  EXPECT_TRUE(LimitBarEdges(1e300, n, top, bottom, true).size() <= 12u);
  // With false the squares run the other way, towards larger y, so the start is bounded by the top
  // of the band instead of the bottom.
  const std::vector<double> down = LimitBarEdges(-1e9 + 0.5, n, top, bottom, false);
  ASSERT_FALSE(down.empty());
  EXPECT_GE(down[0], top - n);
  EXPECT_TRUE(LimitBarEdges(30, n, top, bottom, true).empty()) << "a limit above the tape has no bar below it";
}

// The selection is in thousandths of a Mach and the current Mach in 1/20480. The current speed is
// scaled by their ratio: 0.8 selected while flying 0.4 at 250 knots gives 500. A Mach of zero or
// less, or a NaN speed, gives no value.
TEST(EadiSpeedArithmeticTest, MachSelectionNeedsAMach) {
  EXPECT_FALSE(MachSelectionKnots(800, 250, 0));
  EXPECT_FALSE(MachSelectionKnots(800, 250, -5));
  EXPECT_FALSE(MachSelectionKnots(800, NaN, 8192));
  EXPECT_NEAR(*MachSelectionKnots(800, 250, 0.4 * 20480), 800 * 250 / 400.0, 1e-9);
}

}  // namespace
