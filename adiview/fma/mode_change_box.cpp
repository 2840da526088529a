/*
 * Compares the modes of each drawn frame with the last ones taken and runs one box timer each for
 * the autothrottle, pitch and roll words.
 */
#include "adiview/fma/mode_change_box.h"

#include "common/systems/autoflight_record.h"

namespace {

// A change restarts a running box. The timer is 2 in the frame of the change, counts up to 90, and
// the step to 91 sets it back to 0.
void Run(int32_t& timer, bool changed) {
  if (changed) {
    timer = MODE_BOX_START;
  } else if (timer != 0) {
    ++timer;
    if (timer > MODE_BOX_LAST) timer = 0;
  }
}

}  // namespace

void StepModeChangeBoxes(ModeChangeBoxes& boxes, const FmaModes& now) {
  FmaModes& last = boxes.lastModes;
  if (!boxes.taken) {
    last = now;
    boxes.taken = true;
    return;
  }
  const bool autothrottle = now.autothrottle != last.autothrottle ||
                            (now.autothrottle == AT_MODE_VNAV && now.autothrottleSubmode != last.autothrottleSubmode);
  const bool speedOnPitch = now.pitch == PITCH_MODE_VS || now.pitch == PITCH_MODE_SPD;
  const bool pitch = now.pitch != last.pitch || (speedOnPitch && now.altCapture != last.altCapture) ||
                     (now.pitch == PITCH_MODE_VNAV && now.pitchSubmode != last.pitchSubmode);
  const bool roll = now.roll != last.roll;
  if (autothrottle) {
    last.autothrottle = now.autothrottle;
    last.autothrottleSubmode = now.autothrottleSubmode;
  }
  // The submode and capture flag are stored along with the mode. One that moved unnoticed in
  // another mode is thus taken on entry to the mode that shows it, and causes no second box.
  if (pitch) {
    last.pitch = now.pitch;
    last.altCapture = now.altCapture;
    last.pitchSubmode = now.pitchSubmode;
  }
  if (roll) last.roll = now.roll;
  Run(boxes.autothrottle, autothrottle);
  Run(boxes.pitch, pitch);
  Run(boxes.roll, roll);
}
