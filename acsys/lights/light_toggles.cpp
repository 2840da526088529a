/*
 * Inverts a light switch in SystemsRecord and writes the same value to its panel variable. Both
 * writes are needed, because SyncLightSwitchVariables later copies the variable back over the
 * record and would undo a change made in the record alone. The simulator lights and Power
 * variables are not touched here; they follow at that sync.
 */
#include "acsys/lights/light_toggles.h"

#include "acsys/frame/panel_helpers.h"
#include "acsys/lights/light_table.h"
#include "common/systems/systems_record.h"
#include "host/win/windows.h"

namespace acsys {
namespace {

void Click() { PlaySoundA("CLICK", GetModuleHandleA(nullptr), SND_RESOURCE | SND_ASYNC); }

void Toggle(SystemsRecord* s, int index, bool click) {
  if (s == nullptr) return;
  int32_t& sw = s->lightSwitches[index];
  // Any nonzero value counts as on and becomes 0, so a gauge that wrote 2 is still switched off by
  // one toggle.
  sw = sw == 0 ? 1 : 0;
  SetNamedVariable(Light(index).switchVariable, sw);
  if (click) Click();
}

}  // namespace

void ToggleOvrdLight(SystemsRecord* s) { Toggle(s, kLightOvrd, false); }
void ToggleNavLight(SystemsRecord* s) { Toggle(s, kLightNav, false); }
void ToggleBeaconLight(SystemsRecord* s) { Toggle(s, kLightBeacon, false); }
void ToggleStrobeLight(SystemsRecord* s) { Toggle(s, kLightStrobe, false); }
void ToggleWingLight(SystemsRecord* s) { Toggle(s, kLightWing, false); }
void ToggleRecogLight(SystemsRecord* s) { Toggle(s, kLightRecog, false); }
void ToggleTaxiLight(SystemsRecord* s) { Toggle(s, kLightTaxi, true); }
void ToggleTurnLLight(SystemsRecord* s) { Toggle(s, kLightTurnL, true); }
void ToggleTurnRLight(SystemsRecord* s) { Toggle(s, kLightTurnR, true); }
void ToggleLandingLeftLight(SystemsRecord* s) { Toggle(s, kLightLandingLeft, true); }
void ToggleLandingRightLight(SystemsRecord* s) { Toggle(s, kLightLandingRight, true); }
void ToggleLandingNoseLight(SystemsRecord* s) { Toggle(s, kLightLandingNose, true); }

// The next value comes from panelLightState, not from the switch itself; the switch and its
// variable are then set to match.
void TogglePanelLight(SystemsRecord* s) {
  if (s == nullptr) return;
  s->panelLightState = s->panelLightState == 0 ? 1 : 0;
  s->lightSwitches[kLightPanel] = s->panelLightState;
  SetNamedVariable(Light(kLightPanel).switchVariable, s->lightSwitches[kLightPanel]);
}

}  // namespace acsys
