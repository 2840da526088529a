/*
 * Picks the gauge copy from its parameters and moves the drawn brightness between frames.
 */
#include "common/display/display_gauge_frame.h"

#include <algorithm>

void ChooseSideCopy(DisplayGaugeCopy& copy, const char* parameters) {
  copy.isFirstOfficer = GaugeParametersStartWith(parameters, "FO") ? 1 : 0;
  copy.isVirtualCockpit = GaugeParametersNameVirtualCockpit(parameters) ? 1 : 0;
}

// The knob is corrected in place, so the caller's record changes too.
void ClampBrightnessAtInstall(int32_t& knob, DisplayBrightness& brightness) {
  if (knob < 0) knob = DISPLAY_START_BRIGHTNESS;
  if (knob > DISPLAY_MAX_BRIGHTNESS) knob = DISPLAY_MAX_BRIGHTNESS;
  brightness.drawnBrightness = brightness.paintBrightness = knob;
}

// The paint value stays until the next FadeTowardKnob, which already steps from 5 to 6 for a
// brighter knob.
void RestartBrightness(DisplayBrightness& brightness) { brightness.drawnBrightness = DISPLAY_START_BRIGHTNESS; }

void FadeTowardKnob(DisplayBrightness& brightness, int32_t knob) {
  const int32_t target = std::clamp(knob, 0, DISPLAY_MAX_BRIGHTNESS);
  int32_t& drawn = brightness.drawnBrightness;
  if (target < drawn) --drawn;
  else if (target > drawn) ++drawn;
  brightness.paintBrightness = drawn;
}
