/*
 * Takes one numeric command from the services record and applies it to the systems record, the
 * thrust functions or the simulator. RunCommandMailbox filters the code by ownership, runs it and
 * then zeroes it, so one code is handled per call. RunSystemsCode splits the code into ranges and
 * turns the distance from a range's start into an array index or panel offset. Switch codes also
 * write the named variable, since the light sync reads that back into the record.
 */
#include "acsys/mailbox/command_mailbox.h"

#include "acsys/engines/clocks.h"
#include "acsys/frame/outside_value.h"
#include "acsys/frame/panel_helpers.h"
#include "acsys/lights/light_table.h"
#include "acsys/thrust/thrust_reference_commands.h"
#include "common/sim/sim_token_read.h"
#include "common/sim/sim_tokens.h"
#include "common/systems/systems_block.h"

namespace acsys {
namespace {

constexpr ID32 kTransponderEvent = 0x100B3;
constexpr GAUGE_TOKEN kTransponderToken = simtoken::kTransponderCode.id;
constexpr int32_t kTakeoffSpeedsCode = 501;

void SetSwitch(int32_t* field, double v, const char* variable) {
  *field = SaturatedInt(v);
  SetNamedVariable(variable, *field);
}

void SetOptionBit(int32_t* options, int32_t bit, double v) {
  if (v != 0.0)
    *options |= bit;
  else
    *options &= ~bit;
}

// One EFIS control panel's codes, counted from its first code (46 or 64).
void RunEfisCode(EfisSettings& efis, int32_t offset, double v) {
  static constexpr int32_t kOptionBits[4] = {8, 4, 2, 1};
  if (offset <= 5) {
    efis.rangeIndex = offset;
  } else if (offset == 6) {
    efis.tfcSwitch = efis.tfcSwitch == 0 ? 1 : 0;
  } else if (offset <= 12) {
    efis.mode = offset - 6;
  } else if (offset >= 14 && offset <= 17) {
    SetOptionBit(&efis.mapOptions, kOptionBits[offset - 14], v);
  }
}

void RunThrustCode(int32_t code, const ThrustContext& t) {
  switch (code) {
    case 82: SelectTakeoffGoAroundThrust(t); break;
    case 83: SelectClimbThrust(t); break;
    case 84: ToggleDerate1(t); break;
    case 85: ToggleDerate2(t); break;
    case 86: SelectContinuousThrust(t); break;
    case 87: SelectCruiseThrust(t); break;
    case 88: StepAssumedTemperature(t, 1); break;
    case 89: StepAssumedTemperature(t, -1); break;
    default: break;
  }
}

void RunSystemsCode(int32_t code, double v, SystemsRecord& s, const ThrustContext& thrust) {
  if (code >= 32 && code <= 45) {
    const int k = code - 32;
    // Codes 32-45 cover the 14 lights in LightIndex order, so reordering that enum changes what
    // each code switches.
    SetSwitch(&s.lightSwitches[k], v, Light(k).switchVariable);
  } else if (code >= 46 && code <= 63) {
    RunEfisCode(s.efisSettings[0], code - 46, v);
  } else if (code >= 64 && code <= 81) {
    RunEfisCode(s.efisSettings[1], code - 64, v);
  } else if (code >= 82 && code <= 89) {
    RunThrustCode(code, thrust);
  } else if (code >= 95 && code <= 98) {
    SetSwitch(&s.rmiSwitches[code - 95], v, RmiSwitchVariable(code - 95));
  } else if (code == 99) {
    SetSwitch(&s.magTrueSwitch, v, kMagTrueSwitchVariable);
  } else if (code == 176 || code == 177) {
    PressChronograph(&s.clocks[code - 176], s.clockHours);
  } else if (code == 178 || code == 179) {
    SetElapsedTime(&s.clocks[code - 178], s.clockHours, SaturatedInt(v));
  } else if (code == 180) {
    s.modeWord = SaturatedInt(v, 0, 2);
  } else if (code >= 181 && code <= 188) {
    // Codes 181-187 are the digits 1-7, and 188 is the digit 0.
    EnterTransponderDigit(code == 188 ? 0 : code - 180);
  } else if (code == 189) {
    trigger_key_event(kTransponderEvent, 0);
  } else if (code == 190) {
    s.tcasFlag = 1;
  } else if (code == 191) {
    s.tcasMode = SaturatedInt(v, 0, 2);
  }
  // 59, 77, 90-94, 192 and 193 have no action.
}

}  // namespace

bool IsAcsysCommand(int32_t code) {
  return (code >= 32 && code <= 99) || (code >= 176 && code <= 193) || code == kTakeoffSpeedsCode;
}

void EnterTransponderDigit(int digit) {
  const int32_t shown = SaturatedInt(ReadSimVariable(kTransponderToken));
  // Multiplying by 16 moves the BCD digits up one place: 0x0012 is 18, and 18 * 16 + 3 = 291 =
  // 0x0123. Above 4095 (0x0FFF) all four places are in use, so the digit starts a new code.
  const int32_t code = shown >= 1 && shown <= 4095 ? shown * 16 + digit : digit;
  trigger_key_event(kTransponderEvent, static_cast<UINT32>(code));
}

void RunCommandMailbox(const SystemsBlock& block, const ThrustContext& thrust) {
  SystemsServiceRecord* services = block.services();
  SystemsRecord* systems = block.systems();
  if (services == nullptr || systems == nullptr) return;
  const int32_t code = services->commandCode;
  if (!IsAcsysCommand(code)) return;
  if (code == kTakeoffSpeedsCode)
    SetTakeoffSpeeds(thrust);
  else
    RunSystemsCode(code, services->commandValue, *systems, thrust);
  // Without this the same code would run again on the next call, and toggles such as the derates
  // would flip back.
  services->commandCode = 0;
}

}  // namespace acsys
