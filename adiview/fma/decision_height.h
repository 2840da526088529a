// The decision height alert: armed above the decision height plus 75 ft, fired
// once on a descent through it, cleared by a climb back, a landing or a reset
// request of the systems module (10000 added to the decision height).
#pragma once

#include <cstdint>
#include <string>

#include "common/perf/ticks_since.h"

struct DecisionHeightAlert {
  int32_t dhArmed = 0, dhReset = 0, dhAlert = 0;
  int32_t dhAlertTick = kNoTick;
};

constexpr int32_t DH_RESET_REQUEST = 10000;
constexpr int32_t DH_BLINK_TICKS = 36;

struct DecisionHeightInputs {
  int32_t decisionHeight = -1;  // as the record holds it, with a reset request
  double radioAltitude = 0;
  bool onGround = false;
  double verticalSpeedRaw = 0;  // token 65
  int32_t tick = 0;             // token 1
};

// One drawn frame; returns the decision height to write back: a reset request
// is acknowledged (10000 taken off) in the frame that sees it, once.
int32_t StepDecisionHeight(DecisionHeightAlert& a, const DecisionHeightInputs& in);

// The readout of a decision height (0 or more): "DH%3d", and while the alert
// blinks in its first 36 ticks, every other 5 ticks the letters are blank.
std::string DecisionHeightText(int32_t decisionHeight, const DecisionHeightAlert& a, int32_t ticksSinceAlert);

// After the readouts: 36 ticks past the alert the letters stay steady.
void EndDecisionHeightBlink(DecisionHeightAlert& a, int32_t ticksSinceAlert);
