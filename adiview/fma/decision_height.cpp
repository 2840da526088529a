/*
 * Steps the decision height alert once per drawn frame and formats its readout, with the alert's
 * state kept by the caller between calls.
 */
#include "adiview/fma/decision_height.h"

#include <cstdio>

namespace {

// A descent faster than 115 ft/min in the simulator's raw unit.
constexpr double DH_DESCENT_RAW = -150.0;
constexpr double DH_ARM_MARGIN = 75.0;

}  // namespace

int32_t StepDecisionHeight(DecisionHeightAlert& a, const DecisionHeightInputs& in) {
  int32_t dh = in.decisionHeight;
  const double ra = in.radioAltitude;
  // For a decision height of 200, arming needs more than 275 ft, and the alert can then fire at
  // 200 or below.
  const bool above = ra > static_cast<double>(dh) + DH_ARM_MARGIN;
  if (above) a.dhArmed = 1;
  if (above || in.onGround) {
    a.dhReset = 0;
    a.dhAlert = 0;
  } else if (dh >= DH_RESET_REQUEST) {
    dh -= DH_RESET_REQUEST;
    a.dhReset = 1;
    a.dhArmed = 0;
    a.dhAlert = 0;
  } else if (a.dhArmed == 1 && a.dhAlert == 0 && a.dhReset == 0 && ra <= dh && in.verticalSpeedRaw < DH_DESCENT_RAW) {
    a.dhAlert = 1;
    a.dhAlertTick = in.tick;
  }
  // On the ground the first branch wins with the request still added, so it is taken off here:
  // 10200 goes back as 200.
  if (dh >= DH_RESET_REQUEST) dh -= DH_RESET_REQUEST;
  return dh;
}

std::string DecisionHeightText(int32_t decisionHeight, const DecisionHeightAlert& a, int32_t ticksSinceAlert) {
  // Ticks 0 to 4 show the letters and 5 to 9 blank them. Both formats have the same width, so the
  // number does not shift.
  const bool blank = a.dhAlert == 1 && a.dhAlertTick != kNoTick && ticksSinceAlert <= DH_BLINK_TICKS &&
                     (ticksSinceAlert / 5) % 2 != 0;
  char text[24];
  std::snprintf(text, sizeof text, blank ? "  %3d" : "DH%3d", decisionHeight);
  return text;
}

void EndDecisionHeightBlink(DecisionHeightAlert& a, int32_t ticksSinceAlert) {
  // Only the start tick is dropped; dhAlert stays 1, so the alert does not fire again.
  if (a.dhAlertTick != kNoTick && ticksSinceAlert > DH_BLINK_TICKS) a.dhAlertTick = kNoTick;
}
