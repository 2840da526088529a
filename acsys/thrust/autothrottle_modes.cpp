#include "acsys/thrust/autothrottle_modes.h"

#include <algorithm>
#include <cmath>

#include "acsys/thrust/autothrottle_steps.h"
#include "acsys/thrust/thrust_limits.h"
#include "common/acsys/air_data_record.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/perf_record.h"
#include "common/systems/systems_block.h"

namespace acsys {
namespace {

// Altitude to go (ft) beyond which a climb or descent is flown on thrust.
constexpr double kClimbAbove = 900.0;
constexpr double kRetardStep = 400.0;
// The climb ends this far below the cruise altitude.
constexpr double kCruiseBandFt = 20.0;
constexpr int32_t kVnavClimb = 1;
constexpr int32_t kVnavCruise = 2;
constexpr int32_t kVnavDescent = 3;

int32_t VnavPhase(const SystemsBlock& block) {
  const FmcPointerTable* pointers = block.fmcPointers();
  if (pointers == nullptr || pointers->fmcState == nullptr) return 0;
  return pointers->fmcState->vnavPhase;
}

// A level-off below the cruise altitude (a climb constraint or the MCP).
bool LevelsShortOfCruise(const SystemsBlock& block, double levelOffFt) {
  const FmcPointerTable* pointers = block.fmcPointers();
  if (pointers == nullptr || pointers->perfAct == nullptr) return false;
  return levelOffFt < pointers->perfAct->cruiseAltitude - kCruiseBandFt;
}

// The climb holds a speed below its own (a speed constraint at a fix just past
// the top of climb): at the cruise level the speed is to stay there too.
constexpr double kSameSpeedKt = 1.0;
bool ClimbHoldsALimit(const SystemsBlock& block, const SystemsRecord& systems) {
  const FmcPointerTable* pointers = block.fmcPointers();
  if (pointers == nullptr || pointers->perfAct == nullptr) return false;
  const int32_t commanded = systems.commandedSpeed;
  return commanded > 0 && commanded < pointers->perfAct->climbCas - kSameSpeedKt;
}

// Back toward idle by a step, or to idle when less than a step is left.
void RetardToward(const ThrustContext& c, double step) {
  const double idle = c.airData->idleLeverPosition;
  const double lever = c.state->leverLeft;
  SetThrottleLevers(c, lever - idle < step ? idle : lever - step);
}

struct ModeTick {
  bool modeChange;
  bool cruiseEntered;
};

void FlightLevelChange(const ThrustContext& c, const AutoflightRecord& af, SystemsRecord* systems,
                       bool modeChange) {
  const double toGo = std::trunc(af.selectedAltitude - c.state->inputs.altitudeFt);
  if (toGo >= kClimbAbove + 1.0) {
    if (modeChange) systems->thrustReferenceMode = THRUST_REF_CLB;
    ThrustN1Command(c, kN1ModeClimb);
  } else if (toGo < -kClimbAbove) {
    if (modeChange) systems->thrustReferenceMode = THRUST_REF_CRZ;
    RetardToward(c, 100.0);
  } else {
    SpeedHoldStep(c);
  }
}

void Vnav(const ThrustContext& c, const AutoflightRecord& af, SystemsRecord* systems, ModeTick t) {
  const double altitude = c.state->inputs.altitudeFt;
  const double target = systems->vnavTargetAltitude;
  const double toGo = std::min(target, af.selectedAltitude) - altitude;
  switch (VnavPhase(*c.block)) {
    case kVnavClimb: {
      if (toGo > kClimbAbove) {
        if (t.modeChange) systems->thrustReferenceMode = THRUST_REF_CLB;
        ThrustN1Command(c, kN1ModeClimb);
      } else {
        // Levelling off short of the cruise, where the climb speed (often a
        // limit) is held level, the thrust that climbed comes off as the climb
        // does: left to the speed it makes, it would come off only after it.
        // At the cruise altitude the cruise speed takes over, unless the climb
        // holds a limit that the cruise keeps.
        if (LevelsShortOfCruise(*c.block, altitude + toGo) || ClimbHoldsALimit(*c.block, *systems))
          LevelOffSpeedHoldStep(c, altitude + toGo);
        else SpeedHoldStep(c);
      }
      break;
    }
    case kVnavCruise:
      if (t.cruiseEntered) systems->thrustReferenceMode = THRUST_REF_CRZ;
      if (altitude + 20.0 <= target && toGo > kClimbAbove) {
        ThrustN1Command(c, kN1ModeClimb);
      } else if (altitude + 20.0 <= target) {
        // Climbing to a new cruise level, its last feet as a climb's.
        LevelOffSpeedHoldStep(c, altitude + toGo);
      } else {
        SpeedHoldStep(c);
      }
      break;
    case kVnavDescent:
      if (t.modeChange) systems->thrustReferenceMode = THRUST_REF_CRZ;
      if (systems->autothrottleSubmode == AT_SUBMODE_IDLE) {
        RetardToward(c, 50.0);
      } else if (systems->autothrottleSubmode == AT_SUBMODE_THR_HLD) {
        SetThrottleLevers(c, c.state->leverLeft);
      } else {
        SpeedHoldStep(c);
      }
      break;
    default:
      break;
  }
}

void IdleRetard(const ThrustContext& c) {
  ThrustState& s = *c.state;
  if (!s.retardArmed) return;
  SetThrottleLevers(c, s.leverLeft < kRetardStep ? 0.0 : s.leverLeft - kRetardStep);
  if (s.leverLeft < kRetardStep) s.retardArmed = false;
}

void TakeoffGoAround(const ThrustContext& c, const AutoflightRecord& af, SystemsRecord* systems,
                     bool modeChange) {
  int32_t reference = 0;
  if (af.pitchMode == PITCH_MODE_TO) reference = THRUST_REF_TO;
  if (af.pitchMode == PITCH_MODE_GA) reference = THRUST_REF_GA;
  if (reference == THRUST_REF_NONE) return;
  if (modeChange) systems->thrustReferenceMode = reference;
  if (af.selectedAltitude - c.state->inputs.altitudeFt < kClimbAbove + 1.0) {
    SpeedHoldStep(c);
  } else {
    ThrustN1Command(c, kN1ModeAutothrottle);
  }
}

}  // namespace

void RunAutothrottle(const ThrustContext& c) {
  const AutoflightRecord* autoflight = c.block->autoflight();
  SystemsRecord* systems = c.block->systems();
  if (autoflight == nullptr || systems == nullptr) return;
  const AutoflightRecord& af = *autoflight;
  ThrustState& s = *c.state;
  const int32_t mode = af.autothrottleMode;
  if (mode == AT_MODE_NO_LABEL) return;

  ModeTick t{};
  t.modeChange = mode != s.lastAutothrottleMode;
  s.lastAutothrottleMode = mode;
  // Cruise counts as entered once in the module's life: the remembered phase
  // never leaves 2.
  if (VnavPhase(*c.block) == kVnavCruise && s.lastVnavPhase != kVnavCruise) {
    t.cruiseEntered = true;
    s.lastVnavPhase = kVnavCruise;
  }

  switch (mode) {
    case 0:
    case 1:
      s.retardArmed = true;
      break;
    case AT_MODE_THR_HLD:
      SetThrottleLevers(c, s.leverLeft);
      s.retardArmed = true;
      break;
    case AT_MODE_N1:
      ThrustN1Command(c, kN1ModeAutothrottle);
      break;
    case AT_MODE_SPD:
      SpeedHoldStep(c);
      break;
    case AT_MODE_FL_CH:
      FlightLevelChange(c, af, systems, t.modeChange);
      break;
    case AT_MODE_VNAV:
      Vnav(c, af, systems, t);
      break;
    case AT_MODE_IDLE:
      IdleRetard(c);
      break;
    case AT_MODE_GA:
      TakeoffGoAround(c, af, systems, t.modeChange);
      break;
    default:
      break;
  }
}

}  // namespace acsys
