/*
 * Binds the shared brightness steps to this display's own knob value, failure flag and the
 * captain's display power.
 */
#include "eicasview/frame/eicas_brightness.h"

void ClampBrightnessAtInstall(SystemsRecord* systems, EicasBrightness& state) {
  if (systems == nullptr) return;
  ClampBrightnessAtInstall(systems->eicasBrightness, state);
}

bool StepBrightness(EicasBrightness& state, const SystemsRecord& systems, const ElectricalRecord* electrical) {
  const bool powered = electrical != nullptr && electrical->displayPowerCapt == EICAS_DISPLAY_POWERED;
  if (!powered || systems.displayFailFlags[EICAS_FAIL_FLAG_INDEX] != 0) {
    // Repeated on each dark frame, so the fade starts afresh once the display is back.
    RestartBrightness(state);
    return false;
  }
  FadeTowardKnob(state, systems.eicasBrightness);
  return true;
}
