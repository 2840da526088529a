// The thrust reference texts and the per-engine REV / limit text.
#include <gtest/gtest.h>

#include <optional>

#include "eicasview/engines/thrust_reference_text.h"

namespace {

// Each row gives the mode, derate and assumed temperature, then the four results expected. In mode
// 1 a derate puts a trailing space on the word and its digit in a separate text, while in mode 3
// the digit is part of the word and the word is shifted. An assumed temperature of 2000 gives the
// same texts as none, and a mode or derate outside the table's known values gives empty ones.
TEST(ThrustReferenceTextTest, ModeDerateAndAssumedTemperatureTable) {
  struct Case { int mode, derate; std::optional<int> assumed; const char* word; bool shifted; const char* digit; const char* above; };
  const Case cases[] = {
      {1, 0, std::nullopt, "TO", false, "", ""},
      {1, 1, 2000, "TO ", false, "1", ""},
      {1, 2, std::nullopt, "TO ", false, "2", ""},
      {1, 0, 40, "D-TO", false, "", " +40c "},
      {1, 1, 40, "D-TO ", false, "1", " +40c "},
      {1, 2, 40, "D-TO ", false, "2", " +40c "},
      {1, 2, -5, "D-TO ", false, "2", " -5c "},
      {2, 2, 40, "GA", false, "", ""},
      {3, 0, std::nullopt, "CLB", false, "", ""},
      {3, 1, std::nullopt, "CLB1", true, "", ""},
      {3, 2, std::nullopt, "CLB2", true, "", ""},
      {4, 1, std::nullopt, "CON", false, "", ""},
      {5, 2, std::nullopt, "CRZ", false, "", ""},
      {0, 0, std::nullopt, "", false, "", ""},
      {6, 0, std::nullopt, "", false, "", ""},
      {3, 3, std::nullopt, "", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << "/" << c.derate);
    const ThrustReferenceTexts t = MakeThrustReferenceTexts(false, c.mode, c.derate, c.assumed);
    EXPECT_EQ(t.word, c.word);
    EXPECT_EQ(t.wordShifted, c.shifted);
    EXPECT_EQ(t.derateDigit, c.digit);
    EXPECT_EQ(t.assumedTemp, c.above);
  }
}

TEST(ThrustReferenceTextTest, ReverseShowsOnlyBlankWord) {
  // Without reverse these inputs give "D-TO ", "2" and " +40c ", as in the table above, so the
  // test shows that reverse overrides all three. The word becomes six spaces, not an empty string.
  const ThrustReferenceTexts t = MakeThrustReferenceTexts(true, 1, 2, 40);
  EXPECT_EQ(t.word, "      ");
  EXPECT_EQ(t.derateDigit, "");
  EXPECT_EQ(t.assumedTemp, "");
}

TEST(ThrustReferenceTextTest, ReverseAmberTwentyFramesThenGreenThenLimit) {
  ReverseTextCounters c;
  // Settle forward first so the limit shows.
  for (int i = 0; i < kReverseAmberFrames; ++i) StepEngineLimitText(c, false, true, 95.2);
  EngineLimitText t = StepEngineLimitText(c, false, true, 95.2);
  EXPECT_EQ(t.text, "95.2");
  EXPECT_EQ(t.colour, DialColour::Green);

  // The count is written out as 20, so a changed kReverseAmberFrames fails here: steps 1 to 20 are
  // amber and step 21 is green.
  for (int i = 0; i < 20; ++i) {
    t = StepEngineLimitText(c, true, true, 95.2);
    EXPECT_EQ(t.text, " REV ");
    EXPECT_EQ(t.colour, DialColour::Amber) << i;
  }
  t = StepEngineLimitText(c, true, true, 95.2);
  EXPECT_EQ(t.text, " REV ");
  EXPECT_EQ(t.colour, DialColour::Green);

  // Leaving reverse holds " REV " in amber for 20 more steps before the limit returns.
  for (int i = 0; i < 20; ++i) {
    t = StepEngineLimitText(c, false, true, 95.2);
    EXPECT_EQ(t.text, " REV ");
    EXPECT_EQ(t.colour, DialColour::Amber) << i;
  }
  // A limit of zero is drawn as five spaces, not as "0.0".
  t = StepEngineLimitText(c, false, true, 0.0);
  EXPECT_EQ(t.text, "     ");
  EXPECT_EQ(t.colour, DialColour::Green);
}

TEST(ThrustReferenceTextTest, EnginesKeepTheirOwnCounters) {
  ReverseTextCounters left, right;
  for (int i = 0; i < 25; ++i) StepEngineLimitText(right, false, true, 90.0);
  // With one shared count, these reverse steps would leave the right engine green too.
  for (int i = 0; i < 25; ++i) StepEngineLimitText(left, true, true, 90.0);
  EXPECT_EQ(StepEngineLimitText(left, true, true, 90.0).colour, DialColour::Green);
  EXPECT_EQ(StepEngineLimitText(right, true, true, 90.0).colour, DialColour::Amber);
}

TEST(ThrustReferenceTextTest, ArmSwitchOffHidesForwardText) {
  ReverseTextCounters c;
  EXPECT_FALSE(StepEngineLimitText(c, false, false, 95.0).shown);
  // The arm switch hides only the forward text.
  EXPECT_TRUE(StepEngineLimitText(c, true, false, 95.0).shown);
}

}  // namespace
