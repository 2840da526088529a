#include "peers/systems/pitch_autopilot.h"

#include <algorithm>
#include <cmath>

namespace systems {

bool PitchAutopilot::PressToga(AutoflightRecord& af, bool onGround) {
  if (!onGround) return false;
  af.pitchMode = PITCH_MODE_TO;
  af.rollMode = ROLL_MODE_TO;
  af.autothrottleMode = AT_MODE_GA;
  return true;
}

void PitchAutopilot::PressVnav(AutoflightRecord& af) {
  if (af.pitchMode != PITCH_MODE_VNAV) af.pitchModeArmed = PITCH_MODE_VNAV;
}

bool PitchAutopilot::SetMcpAltitude(AutoflightRecord& af, double feet) {
  if (!std::isfinite(feet) || feet < 0.0 || feet > 50000.0) return false;
  if (feet != af.selectedAltitude) af.topOfDescentAlert = 0;
  af.selectedAltitude = feet;
  return true;
}

bool PitchAutopilot::SetMcpSpeed(AutoflightRecord& af, int32_t speed) {
  if (speed < 100 || speed > 999) return false;
  af.selectedSpeed = static_cast<uint16_t>(speed);
  af.speedIsMach = speed >= kMachSpeedFrom ? 1 : 0;
  return true;
}

std::optional<PitchCommand> PitchAutopilot::Tick(AutoflightRecord& af, SystemsRecord& sys, const PitchSense& sense) {
  // VNAV engages from armed in the air above the engage height once the FMC
  // flies a phase.
  if (af.pitchModeArmed == PITCH_MODE_VNAV && !sense.onGround && sense.radioAltitudeFt > kVnavEngageRadioAltitudeFt &&
      sys.vnavPhaseCode != VNAV_CODE_UNAVAILABLE) {
    af.pitchMode = PITCH_MODE_VNAV;
    af.pitchModeArmed = PITCH_MODE_NONE;
    af.autothrottleMode = AT_MODE_VNAV;
  }
  if (af.pitchMode == PITCH_MODE_VNAV) {
    // The MCP speed window shows the FMC's speed unless the pilot intervened.
    if (af.mcpSpeedOverride == 0 && sys.commandedSpeed > 0 && sys.commandedSpeed <= 0xffff) {
      af.selectedSpeed = static_cast<uint16_t>(sys.commandedSpeed);
      af.speedIsMach = sys.commandedSpeed >= kMachSpeedFrom ? 1 : 0;
    }
    return Vnav(af, sys, sense);
  }
  if (af.pitchMode == PITCH_MODE_TO) {
    PitchCommand c;
    c.kind = PitchCommand::Kind::kSpeed;
    c.casKt = af.selectedSpeed + kTakeoffSpeedAdditiveKt;
    c.levelOffFt = af.selectedAltitude;
    if (!sense.onGround && std::fabs(sense.altitudeFt - af.selectedAltitude) <= kAltitudeHoldBandFt) {
      af.pitchMode = PITCH_MODE_ALT_HLD;
    } else {
      return c;
    }
  }
  if (af.pitchMode == PITCH_MODE_ALT_HLD) {
    PitchCommand c;
    c.levelOffFt = af.selectedAltitude;
    c.feetPerMinute = 0.0;
    return c;
  }
  return std::nullopt;
}

PitchCommand PitchAutopilot::LevelHere(const PitchSense& sense) {
  PitchCommand c;
  c.feetPerMinute = 0.0;
  c.levelOffFt = sense.altitudeFt;
  return c;
}

std::optional<PitchCommand> PitchAutopilot::Vnav(const AutoflightRecord& af, const SystemsRecord& sys,
                                                 const PitchSense& sense) const {
  PitchCommand c;
  bool climbing = false;
  if (sys.pitchSubmode == PITCH_SUBMODE_VNAV_SPD && sys.vnavPhaseCode == VNAV_CODE_CLIMB) {
    c.kind = PitchCommand::Kind::kSpeed;
    if (sys.commandedSpeed >= kMachSpeedFrom) {
      c.holdMach = true;
      c.mach = sys.commandedSpeed / 1000.0;
    } else {
      c.casKt = sys.commandedSpeed;
    }
    climbing = true;
  } else {
    c.feetPerMinute = sys.vnavVerticalSpeed;
    climbing = sys.vnavVerticalSpeed > 0;
    if (sys.vnavVerticalSpeed == 0) {
      const double fmc = sys.vnavTargetAltitude;
      const bool onTarget = fmc > 0.0 && std::fabs(fmc - sense.altitudeFt) <= kVnavLevelOnTargetBandFt;
      c.levelOffFt = onTarget ? fmc : sense.altitudeFt;
      return c;
    }
  }
  // Climbing it stops at the lower of the MCP and the FMC altitude, descending
  // at the higher; an FMC altitude of 0 or less is none.
  const double mcp = af.selectedAltitude;
  const double fmc = sys.vnavTargetAltitude;
  if (fmc > 0.0) {
    c.levelOffFt = climbing ? std::min(mcp, fmc) : std::max(mcp, fmc);
  } else {
    c.levelOffFt = mcp;
  }
  // A climb whose stop lies below the aircraft (the MCP set down for the
  // descent while a step climb is flown, or a descent below its path asking
  // to climb back to it) holds where it is: it neither climbs away from the
  // MCP nor descends without a descent mode.
  if (climbing && *c.levelOffFt < sense.altitudeFt) return LevelHere(sense);
  return c;
}

}  // namespace systems
