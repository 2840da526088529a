/*
 * Turns mode and derate numbers into the texts above the dial, and steps one engine's REV or limit
 * text through its colours. The mode texts depend on the arguments alone, while the limit text
 * depends on counters the caller keeps between frames. Forward and reverse each reset the other's
 * count, so a change of direction starts a new one.
 */
#include "eicasview/engines/thrust_reference_text.h"

#include <cmath>
#include <cstdio>

namespace {

std::string AssumedTempText(int t) {
  char buf[32];
  // Width 2 includes the sign, so 5 gives "+5c" and 45 gives "+45c", each between two spaces.
  std::snprintf(buf, sizeof buf, " %+02dc ", t);
  return buf;
}

// Counts up to the end of the amber period and stays there.
bool AmberAndCount(int& frames) {
  const bool amber = frames < kReverseAmberFrames;
  if (amber) ++frames;
  return amber;
}

}  // namespace

ThrustReferenceTexts MakeThrustReferenceTexts(bool anyReverse, int mode, int derate,
                                              std::optional<int> assumedTemp) {
  ThrustReferenceTexts t;
  if (anyReverse) {
    t.word = "      ";
    return t;
  }
  if (mode < 1 || mode > 5 || derate < 0 || derate > 2) return t;
  const std::string digit = derate == 0 ? "" : std::to_string(derate);
  switch (mode) {
    case 1: {
      const bool assumed = assumedTemp && *assumedTemp != kNoAssumedTemp;
      if (assumed) t.assumedTemp = AssumedTempText(*assumedTemp);
      const std::string base = assumed ? "D-TO" : "TO";
      // Derate 1 with an assumed temperature gives "D-TO " here and "1" in derateDigit, whereas
      // CLB takes its digit into the word.
      t.word = derate == 0 ? base : base + " ";
      t.derateDigit = digit;
      break;
    }
    case 2: t.word = "GA"; break;
    case 3:
      t.word = "CLB" + digit;
      t.wordShifted = derate != 0;
      break;
    case 4: t.word = "CON"; break;
    case 5: t.word = "CRZ"; break;
  }
  return t;
}

EngineLimitText StepEngineLimitText(ReverseTextCounters& counters, bool reverse, bool engineCondition,
                                    double n1Limit) {
  EngineLimitText out;
  if (reverse) {
    counters.forwardFrames = 0;
    out.shown = true;
    out.text = " REV ";
    out.colour = AmberAndCount(counters.reverseFrames) ? DialColour::Amber : DialColour::Green;
    return out;
  }
  counters.reverseFrames = 0;
  // The forward count stands still while the condition is false, so the amber REV period waits for
  // it.
  if (!engineCondition) return out;
  out.shown = true;
  if (AmberAndCount(counters.forwardFrames)) {
    out.text = " REV ";
    out.colour = DialColour::Amber;
    return out;
  }
  out.colour = DialColour::Green;
  if (n1Limit == 0 || !std::isfinite(n1Limit) || std::fabs(n1Limit) > 9999.0) {
    out.text = "     ";
  } else {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%4.1f", n1Limit);
    out.text = buf;
  }
  return out;
}
