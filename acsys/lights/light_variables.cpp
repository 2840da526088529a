/*
 * Moves switch positions between SystemsRecord and the named panel variables and keeps the
 * simulator's lights matching them. Registration comes first, then one publish that gives the
 * variables the record's values, then repeated syncs in which the variables are the source.
 * Without that publish, the first sync would overwrite the record with whatever the variables
 * held. The simulator lights are driven by toggle events, so each is compared with its wanted
 * state before an event is sent.
 */
#include "acsys/lights/light_variables.h"

#include <initializer_list>

#include "acsys/frame/outside_value.h"
#include "acsys/frame/panel_helpers.h"
#include "acsys/lights/light_table.h"
#include "common/sim/sim_token_read.h"
#include "common/systems/systems_block.h"

namespace acsys {
namespace {

// Switch variables are written by panel gauges outside the module.
int32_t ReadSwitchVariable(const char* name) {
  const ID id = check_named_variable(name);
  return SaturatedInt(get_named_variable_value(id));
}

double Lit(bool on) { return on ? 1.0 : 0.0; }

void SendToggle(ID32 event) { trigger_key_event(event, 0); }

// With no electrical record BusCondition is false, so the light counts as unlit whatever its
// switch says.
bool LightLit(const SystemsRecord& s, const ElectricalRecord* e, int index) {
  return s.lightSwitches[index] != 0 && BusCondition(Light(index).bus, e);
}

void PublishPower(const SystemsRecord& s, const ElectricalRecord* e, int index) {
  SetNamedVariable(Light(index).powerVariable, Lit(LightLit(s, e, index)));
}

// A simulator light shared by several switches: toggled when its token is on
// the wrong side of 0.5 (exactly 0.5 is on neither side).
void KeepSharedLight(bool wanted, GAUGE_TOKEN token, ID32 toggle) {
  const double state = ReadSimVariable(token);
  if ((wanted && state < 0.5) || (!wanted && state > 0.5)) SendToggle(toggle);
}

}  // namespace

void RegisterLightSwitchVariables() {
  for (int i = 0; i < kLightCount; ++i) {
    register_named_variable(Light(i).switchVariable);
    register_named_variable(Light(i).powerVariable);
  }
  for (int i = 0; i < kRmiSwitchVariableCount; ++i) register_named_variable(RmiSwitchVariable(i));
  register_named_variable(kMagTrueSwitchVariable);
}

void PublishLightSwitchVariables(const SystemsBlock& block) {
  const SystemsRecord* s = block.systems();
  if (s == nullptr) return;
  const ElectricalRecord* e = block.electrical();
  for (int i = 0; i < kLightCount; ++i) {
    SetNamedVariable(Light(i).switchVariable, s->lightSwitches[i]);
    PublishPower(*s, e, i);
  }
  for (int i = 0; i < kRmiSwitchVariableCount; ++i) SetNamedVariable(RmiSwitchVariable(i), s->rmiSwitches[i]);
  SetNamedVariable(kMagTrueSwitchVariable, s->magTrueSwitch);
}

void SyncLightSwitchVariables(const SystemsBlock& block) {
  SystemsRecord* s = block.systems();
  if (s == nullptr) return;
  const ElectricalRecord* e = block.electrical();
  const bool left = BusCondition(LightBus::kLeft, e);
  const bool right = BusCondition(LightBus::kRight, e);

  const double acLight = ReadSimVariable(kAcPowerLightToken);
  // Wanted on while either main bus is powered. The event only flips the light, so sending it
  // without this comparison would make the light blink on each pass.
  if ((left || right) ? acLight != 1.0 : acLight != 0.0) SendToggle(kAcPowerLightToggle);

  // These six each have a simulator light of their own, so the lit state is compared directly with
  // that light's token.
  for (int i : {kLightOvrd, kLightNav, kLightBeacon, kLightStrobe, kLightWing, kLightRecog}) {
    s->lightSwitches[i] = ReadSwitchVariable(Light(i).switchVariable);
    const double lit = Lit(LightLit(*s, e, i));
    SetNamedVariable(Light(i).powerVariable, lit);
    if (lit != ReadSimVariable(Light(i).simToken)) SendToggle(Light(i).toggleEvent);
  }

  s->lightSwitches[kLightPanel] = ReadSwitchVariable(Light(kLightPanel).switchVariable);
  PublishPower(*s, e, kLightPanel);

  // All three switches must be read before the shared light is decided, or it would be judged on a
  // mix of old and new positions.
  for (int i : {kLightTaxi, kLightTurnL, kLightTurnR})
    s->lightSwitches[i] = ReadSwitchVariable(Light(i).switchVariable);
  const int32_t* sw = s->lightSwitches;
  // The left turnoff and taxi switches count on the left bus, the right turnoff on the right. With
  // only the right turnoff switched on and the right bus dead, the shared light goes off even if
  // the left bus is powered.
  const bool taxiWanted = ((sw[kLightTaxi] != 0 || sw[kLightTurnL] != 0) && left) || (sw[kLightTurnR] != 0 && right);
  KeepSharedLight(taxiWanted, kTaxiLightToken, kTaxiLightToggle);
  for (int i : {kLightTaxi, kLightTurnL, kLightTurnR}) PublishPower(*s, e, i);

  for (int i : {kLightLandingLeft, kLightLandingRight, kLightLandingNose})
    s->lightSwitches[i] = ReadSwitchVariable(Light(i).switchVariable);
  const bool leftUnshed = BusCondition(LightBus::kLeftNotShed, e);
  const bool rightUnshed = BusCondition(LightBus::kRightNotShed, e);
  // The nose light is fed from the left side, so shedding the left bus leaves only the right
  // landing switch able to hold the shared light on.
  const bool landingWanted = ((sw[kLightLandingLeft] != 0 || sw[kLightLandingNose] != 0) && leftUnshed) ||
                             (sw[kLightLandingRight] != 0 && rightUnshed);
  KeepSharedLight(landingWanted, kLandingLightToken, kLandingLightToggle);
  for (int i : {kLightLandingLeft, kLightLandingRight, kLightLandingNose}) PublishPower(*s, e, i);

  for (int i = 0; i < kRmiSwitchVariableCount; ++i) s->rmiSwitches[i] = ReadSwitchVariable(RmiSwitchVariable(i));
  s->magTrueSwitch = ReadSwitchVariable(kMagTrueSwitchVariable);
}

}  // namespace acsys
