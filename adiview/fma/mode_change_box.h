// The box around an annunciated mode that has just changed.
#pragma once

#include <cstdint>

// The modes that decide the autothrottle, pitch and roll words.
struct FmaModes {
  int32_t autothrottle = 0, pitch = 0, roll = 0;
  int32_t autothrottleSubmode = 0, altCapture = 0;
  int32_t pitchSubmode = 0;
};

// Frames a box has shown, per word; 0 = no box.
struct ModeChangeBoxes {
  bool taken = false;  // lastModes holds the modes of a drawn frame
  FmaModes lastModes;
  int32_t autothrottle = 0, pitch = 0, roll = 0;
};

constexpr int32_t MODE_BOX_START = 2;
constexpr int32_t MODE_BOX_LAST = 90;  // the box shows 89 drawn frames

// One drawn frame. The first takes the modes without a box. A word changes
// with its mode, or with the submode it shows (autothrottle 6 by its submode,
// pitch 2 and 3 by the altitude capture, pitch 4 by its submode).
void StepModeChangeBoxes(ModeChangeBoxes& boxes, const FmaModes& now);
