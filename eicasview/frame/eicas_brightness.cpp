#include "eicasview/frame/eicas_brightness.h"

#include <algorithm>

void ClampBrightnessAtInstall(SystemsRecord* systems, EicasBrightness& state) {
  if (systems == nullptr) return;
  int32_t& setting = systems->eicasBrightness;
  if (setting < 0) setting = EICAS_START_BRIGHTNESS;
  if (setting > EICAS_MAX_BRIGHTNESS) setting = EICAS_MAX_BRIGHTNESS;
  state.drawn = state.paint = setting;
}

bool StepBrightness(EicasBrightness& state, const SystemsRecord& systems, const ElectricalRecord* electrical) {
  const bool powered = electrical != nullptr && electrical->displayPowerCapt == EICAS_DISPLAY_POWERED;
  if (!powered || systems.displayFailFlags[EICAS_FAIL_FLAG_INDEX] != 0) {
    state.drawn = EICAS_START_BRIGHTNESS;
    return false;
  }
  // The knob may be written past the colours' range after install.
  const int32_t target = std::clamp(systems.eicasBrightness, 0, EICAS_MAX_BRIGHTNESS);
  if (state.drawn > target) --state.drawn;
  else if (state.drawn < target) ++state.drawn;
  state.paint = state.drawn;
  return true;
}
