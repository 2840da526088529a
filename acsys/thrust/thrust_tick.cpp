/*
 * Runs one step of thrust management: it reads the simulator into the shared state, derives the
 * target speed, lever N1 and lever range, runs the autothrottle and then publishes the N1 limit.
 * The order matters, because the autothrottle gets the range, flags and reference mode set just
 * before it, while the limit computed at the end bounds the levers only from the next tick on.
 * InitialiseThrust puts the state and lever range at their start values and belongs before the
 * first tick.
 */
#include "acsys/thrust/thrust_tick.h"

#include <cmath>

#include "acsys/frame/panel_helpers.h"
#include "acsys/thrust/airspeed_trend.h"
#include "acsys/thrust/autothrottle_modes.h"
#include "acsys/thrust/flight_phase_limit.h"
#include "acsys/thrust/thrust_limits.h"
#include "common/acsys/air_data_record.h"
#include "common/perf/throttle_lever_model.h"
#include "common/sim/sim_token_read.h"
#include "common/sim/sim_tokens.h"
#include "common/systems/systems_block.h"
#include "host/gauge/gauges.h"

namespace acsys {
namespace {

constexpr double kLeverCountsPerPercent = 163.84;
constexpr double kGroundMinN1 = 24.0;
constexpr double kAirMinN1 = 32.0;
constexpr double kStartMaxN1 = 100.0;
constexpr double kGoAroundFlap = 2720.0;
constexpr uint32_t kReverseLeverEvent = 0x10210;
constexpr uint32_t kGroundSpoilerEvent = 0x10211;
constexpr int32_t kBusPowered = 2;

int32_t ThrustTickValue(double v) {
  // Converting a double outside the int32 range is undefined, so such values become 0. Written as
  // a negated range test, it catches NaN too.
  if (!(v >= -2147483648.0 && v <= 2147483647.0)) return 0;
  return static_cast<int32_t>(v);
}

double LeverCounts(float percent) {
  // Truncation is toward zero on both sides: 1.5 percent is 245.76 and gives 245, and -1.5 percent
  // gives -245.
  const double counts = std::trunc(static_cast<double>(percent) * kLeverCountsPerPercent);
  return std::isfinite(counts) ? counts : 0.0;
}

// Steps 3 and 4: the simulator values of this tick; false when the simulator
// reports neither ground nor Mach (no flight data yet).
bool ReadInputs(const AirDataRecord& air, ThrustInputs* in) {
  const double onGround = ReadSimToken(simtoken::kOnGround);
  in->machRaw = ReadSimToken(simtoken::kMach);
  in->altitudeFt = ReadSimToken(simtoken::kAltitudeFt);
  in->outsideAirTemperature = ReadSimToken(simtoken::kOutsideAirTemperature);
  in->inletTemperature = ReadSimToken(simtoken::kInletTemperature) * 256.0;
  in->flap = ReadSimToken(simtoken::kFlapHandle);
  in->spoiler = ReadSimToken(simtoken::kSpoilerHandle);
  in->ambientPressure = ReadSimToken(simtoken::kAmbientPressure);
  in->tickNow = ThrustTickValue(ReadSimToken(simtoken::kTickCount));
  in->verticalSpeedFpm = ReadSimToken(simtoken::kVerticalSpeed) * simtoken::kVerticalSpeedFpmPerRaw;
  // Standing still on the ground passes, since only both values at zero mean no data. The ground
  // flag, Mach and airspeed are written after this test, so a refused tick keeps their last
  // values, while the fields above are already overwritten.
  if (onGround == 0.0 && in->machRaw == 0.0) return false;
  in->onGround = onGround != 0.0;
  // A raw value of 16384 is Mach 0.8.
  in->mach = in->machRaw / 20480.0;
  in->airspeed = air.calibratedAirspeed;
  return true;
}

// Step 4: the speed to hold. A Mach target is turned into knots at the present
// ratio of airspeed to Mach; without Mach (on the ground) the last target stays.
void UpdateTargetSpeed(const AutoflightRecord& af, ThrustState* s) {
  if (af.speedIsMach == 0) {
    s->targetSpeed = af.selectedSpeed;
    return;
  }
  // The selected Mach is held in thousandths, so the raw value is brought to the same unit: 16384
  // / 20.48 = 800. At 280 kt and a selected 780, the target is 280 * 780 / 800 = 273 kt.
  const double machThousandths = s->inputs.machRaw / 20.48;
  if (machThousandths > 0.0) s->targetSpeed = s->inputs.airspeed * af.selectedSpeed / machThousandths;
}

// Steps 8 and 9: the levers and their N1, and the two ground events.
void ReadLevers(const ThrustContext& c, const SystemsRecord& systems) {
  ThrustState& s = *c.state;
  const ThrustInputs& in = s.inputs;
  s.leverLeft = LeverCounts(systems.throttleReference[0]);
  s.leverRight = LeverCounts(systems.throttleReference[1]);
  s.n1Left = N1ForThrottlePosition(systems.throttleReference[0], in.mach, in.inletTemperature,
                                   in.altitudeFt, nullptr, nullptr, c.model);
  s.n1Right = N1ForThrottlePosition(systems.throttleReference[1], in.mach, in.inletTemperature,
                                    in.altitudeFt, nullptr, nullptr, c.model);
  // An absent bus pointer counts as unpowered, which holds back both events.
  const bool powered = c.leftBusPower != nullptr && *c.leftBusPower == kBusPowered;
  if (in.onGround && powered) {
    // The threshold of -100 counts is about -0.6 percent of lever travel, so a lever resting near
    // zero sends nothing. No earlier state is kept here: the events are sent again on each tick
    // while their conditions hold.
    if (s.leverLeft < -100.0) trigger_key_event(kReverseLeverEvent, 0);
    if (in.spoiler > 1600.0 && s.n1Left > 40.0) trigger_key_event(kGroundSpoilerEvent, 0);
  }
}

// Step 13: a new takeoff or go-around pitch mode selects its reference.
void FollowPitchMode(const AutoflightRecord& af, ThrustState* s, SystemsRecord* systems) {
  // This return leaves lastPitchMode alone, so a pitch mode entered while the autothrottle flies
  // N1 still counts as new, and selects its reference, once the autothrottle leaves N1.
  if (af.autothrottleMode == AT_MODE_N1) return;
  if (af.pitchMode == s->lastPitchMode) return;
  s->lastPitchMode = af.pitchMode;
  if (af.pitchMode == PITCH_MODE_TO) systems->thrustReferenceMode = THRUST_REF_TO;
  if (af.pitchMode == PITCH_MODE_GA) systems->thrustReferenceMode = THRUST_REF_GA;
}

// Step 15: the climb derate washes out with altitude when the option is set.
void EndDerate(const ThrustInputs& in, SystemsRecord* systems) {
  if (systems->derate != 1 && systems->derate != 2) return;
  if ((systems->optionBits & OPTION_DERATE_WASHOUT) == 0) return;
  // The washout option alone ends the derate at 12000 ft; the second option bit moves that to
  // 30000 ft.
  const double end = (systems->optionBits & OPTION_WASHOUT_AT_30000) != 0 ? 30000.0 : 12000.0;
  if (in.altitudeFt >= end) systems->derate = 0;
}

}  // namespace

void RunThrustTick(const ThrustContext& c) {
  SystemsRecord* systems = c.block->systems();
  if (systems == nullptr) return;
  // The slew flag is set before the input check, so it stays current even on ticks that end early
  // for lack of flight data.
  systems->slewActive = EvaluateCalculatorInt("(A:IS SLEW ACTIVE, number)") != 0 ? 1 : 0;
  ThrustState& s = *c.state;
  if (!ReadInputs(*c.airData, &s.inputs)) return;
  AutoflightRecord* af = c.block->autoflight();
  if (af == nullptr) return;
  const ThrustInputs& in = s.inputs;

  UpdateTargetSpeed(*af, &s);
  const int32_t mode = af->autothrottleMode;
  const bool atIdleOrOff = mode < AT_MODE_N1 || mode == AT_MODE_IDLE || mode == AT_MODE_NO_LABEL;
  af->autothrottleActive = (atIdleOrOff || af->pitchMode == PITCH_MODE_FLARE) ? 0 : 1;
  SampleAirspeedTrend(&s.trend, in.airspeed, in.tickNow, &systems->speedTrend);
  // A liftoffTick of 0 means not yet airborne. Only the first tick in the air is recorded, and
  // touching down clears it for the next liftoff.
  if (in.onGround) {
    systems->liftoffTick = 0;
  } else if (systems->liftoffTick == 0) {
    systems->liftoffTick = in.tickNow;
  }
  ReadLevers(c, *systems);

  systems->n1LimitGroundAir = static_cast<float>(FlightPhaseN1Limit(&s, mode));
  // The reference limit is the one of the tick before; until a first one exists
  // (0 in a new record) the flight-phase limit bounds the levers instead.
  const bool referenceLimitKnown = systems->n1Limit > 0.0f && std::isfinite(systems->n1Limit);
  c.leverRange->maxN1 = (mode < AT_MODE_N1 || !referenceLimitKnown) ? systems->n1LimitGroundAir : systems->n1Limit;
  c.leverRange->minN1 = in.onGround ? kGroundMinN1 : kAirMinN1;
  ReadLimitFlags(*c.block, &s.flags);
  // The new reference mode is in place before the autothrottle runs, but n1Limit still belongs to
  // the last computed mode until further down.
  FollowPitchMode(*af, &s, systems);
  RunAutothrottle(c);
  // Ending the derate ahead of the limit lets the climb limit below, which is handed the systems
  // record, be computed without it in this same tick.
  EndDerate(in, systems);

  const int32_t reference = systems->thrustReferenceMode;
  // Continuous thrust keeps the limit stored when it was selected. A mode outside the takeoff to
  // cruise range also leaves the stored limit as it is.
  if (reference != THRUST_REF_CON && reference >= THRUST_REF_TO && reference <= THRUST_REF_CRZ) {
    systems->n1Limit = static_cast<float>(ReferenceN1Limit(c, reference));
  }
  // In the air, flaps beyond the threshold turn a continuous or cruise reference into go-around,
  // while takeoff and climb are exempt. The glide slope pitch mode below does the same whatever
  // the flaps or reference, and the go-around limit replaces the one just stored.
  const bool goAroundFlaps = in.flap > kGoAroundFlap && !in.onGround && reference != THRUST_REF_TO &&
                             reference != THRUST_REF_CLB;
  if (goAroundFlaps || af->pitchMode == PITCH_MODE_GS) {
    systems->thrustReferenceMode = THRUST_REF_GA;
    systems->n1Limit = static_cast<float>(ReferenceN1Limit(c, THRUST_REF_GA));
  }
}

void InitialiseThrust(const ThrustContext& c) {
  ThrustState& s = *c.state;
  s = ThrustState{};
  *c.leverRange = ThrustLeverRange{};
  // This upper bound stands until the first full tick sets one from the computed limits.
  c.leverRange->maxN1 = kStartMaxN1;
  // Without a systems record the lever counts stay at the 0 of the fresh state.
  if (const SystemsRecord* systems = c.block->systems()) {
    s.leverLeft = LeverCounts(systems->throttleReference[0]);
    s.leverRight = LeverCounts(systems->throttleReference[1]);
  }
}

}  // namespace acsys
