#include "acsys/mailbox/switch_key_bindings.h"

#include "acsys/frame/panel_helpers.h"
#include "acsys/lights/light_table.h"
#include "acsys/lights/light_toggles.h"
#include "acsys/thrust/thrust_reference_commands.h"
#include "common/systems/key_binding_calls.h"
#include "common/systems/systems_block.h"

namespace acsys {
namespace {

bool Pressed(KeyBindingTable* table, int32_t offset) {
  void* entry = KeyBindingEntry(table, offset);
  return entry != nullptr && PollKeyBinding(entry, 1) != 0;
}

void ToggleSwitch(int32_t* field, const char* variable) {
  *field = *field == 0 ? 1 : 0;
  SetNamedVariable(variable, *field);
}

void AllLandingLights(SystemsRecord* s) {
  const int32_t* sw = s->lightSwitches;
  const bool allOn = sw[kLightLandingLeft] != 0 && sw[kLightLandingRight] != 0 && sw[kLightLandingNose] != 0;
  // Only the lights not yet in the wanted state are toggled.
  if (allOn || sw[kLightLandingLeft] == 0) ToggleLandingLeftLight(s);
  if (allOn || sw[kLightLandingRight] == 0) ToggleLandingRightLight(s);
  if (allOn || sw[kLightLandingNose] == 0) ToggleLandingNoseLight(s);
}

}  // namespace

void PollSwitchKeyBindings(const SystemsBlock& block, const ThrustContext& thrust) {
  KeyBindingTable* table = block.keyBindings();
  SystemsRecord* s = block.systems();
  if (table == nullptr || s == nullptr) return;

  const struct {
    int32_t offset;
    void (*select)(const ThrustContext&);
  } thrustKeys[] = {{KEYBIND_TOGA, SelectTakeoffGoAroundThrust}, {KEYBIND_CLB, SelectClimbThrust},
                    {KEYBIND_DERATE_1, ToggleDerate1},           {KEYBIND_DERATE_2, ToggleDerate2},
                    {KEYBIND_CON, SelectContinuousThrust},       {KEYBIND_CRZ, SelectCruiseThrust}};
  for (const auto& k : thrustKeys)
    if (Pressed(table, k.offset)) k.select(thrust);

  const struct {
    int32_t offset;
    void (*toggle)(SystemsRecord*);
  } lightKeys[] = {{KEYBIND_LIGHT_OVRD, ToggleOvrdLight},
                   {KEYBIND_LIGHT_NAV, ToggleNavLight},
                   {KEYBIND_LIGHT_BEACON, ToggleBeaconLight},
                   {KEYBIND_LIGHT_STROBE, ToggleStrobeLight},
                   {KEYBIND_LIGHT_WING, ToggleWingLight},
                   {KEYBIND_LIGHT_RECOG, ToggleRecogLight},
                   {KEYBIND_LIGHT_PANEL, TogglePanelLight},
                   {KEYBIND_LIGHT_TAXI, ToggleTaxiLight},
                   {KEYBIND_LIGHT_TURNOFF_LEFT, ToggleTurnLLight},
                   {KEYBIND_LIGHT_TURNOFF_RIGHT, ToggleTurnRLight},
                   {KEYBIND_LIGHT_LANDING_LEFT, ToggleLandingLeftLight},
                   {KEYBIND_LIGHT_LANDING_RIGHT, ToggleLandingRightLight},
                   {KEYBIND_LIGHT_LANDING_NOSE, ToggleLandingNoseLight},
                   {KEYBIND_LIGHT_LANDING_ALL, AllLandingLights}};
  for (const auto& k : lightKeys)
    if (Pressed(table, k.offset)) k.toggle(s);

  const int32_t rmiKeys[] = {KEYBIND_RMI_CAPT_L, KEYBIND_RMI_CAPT_R, KEYBIND_RMI_FO_L, KEYBIND_RMI_FO_R};
  for (int i = 0; i < kRmiSwitchVariableCount; ++i)
    if (Pressed(table, rmiKeys[i])) ToggleSwitch(&s->rmiSwitches[i], RmiSwitchVariable(i));
  if (Pressed(table, KEYBIND_MAG_TRUE)) ToggleSwitch(&s->magTrueSwitch, kMagTrueSwitchVariable);
}

}  // namespace acsys
