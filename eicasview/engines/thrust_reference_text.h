// The thrust reference mode texts above the right N1 dial, and the per-engine
// reverse / N1 limit text with its colour counters.
#pragma once

#include <optional>
#include <string>

#include "eicasview/engines/dial_math.h"

constexpr int kNoAssumedTemp = 2000;

struct ThrustReferenceTexts {
  std::string word;          // green, at 1.03 x0 (1.05 x0 when wordShifted)
  bool wordShifted = false;  // "CLB1" / "CLB2"
  std::string derateDigit;   // white, at 1.12 x0
  std::string assumedTemp;   // green, on the line above the word
};

// assumedTemp: the ACT performance record's value, absent when there is no record.
ThrustReferenceTexts MakeThrustReferenceTexts(bool anyReverse, int mode, int derate,
                                              std::optional<int> assumedTemp);

// Frame counters of one engine for the colour of its REV text.
struct ReverseTextCounters {
  int reverseFrames = 0;
  int forwardFrames = 0;
};

struct EngineLimitText {
  bool shown = false;
  std::string text;
  DialColour colour = DialColour::Green;
};

constexpr int kReverseAmberFrames = 20;

// Advances the engine's counters by one drawn frame and gives its text.
EngineLimitText StepEngineLimitText(ReverseTextCounters& counters, bool reverse, bool engineCondition,
                                    double n1Limit);
