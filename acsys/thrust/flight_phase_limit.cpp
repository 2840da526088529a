#include "acsys/thrust/flight_phase_limit.h"

#include "acsys/perf/go_around_cruise_limits.h"
#include "common/perf/n1_limits.h"
#include "common/systems/autoflight_record.h"

namespace acsys {
namespace {


}  // namespace

double FlightPhaseN1Limit(ThrustState* s, int32_t autothrottleMode) {
  const ThrustInputs& in = s->inputs;
  const LimitFlags& f = s->flags;
  double limit = 0;
  if (in.onGround) {
    s->takeoffLimitActive = true;
    s->goAroundArmed = true;
    s->firstAirborneTick = true;
    s->goAroundLimitActive = false;
    s->phaseStartTick = kNoTick;
    limit = TakeoffN1Limit(in.altitudeFt, in.outsideAirTemperature, f.wingAntiIce, f.engineAntiIce,
                           f.secondBleed, f.firstBleed);
  } else {
    if (s->firstAirborneTick) {
      s->firstAirborneTick = false;
      s->phaseStartTick = in.tickNow;
    } else if (s->goAroundArmed && autothrottleMode == AT_MODE_GA) {
      s->goAroundArmed = false;
      s->goAroundLimitActive = true;
      s->phaseStartTick = in.tickNow;
    }
    if (s->takeoffLimitActive) {
      limit = TakeoffN1Limit(in.altitudeFt, in.outsideAirTemperature, f.wingAntiIce, f.engineAntiIce,
                             f.secondBleed, f.firstBleed);
    } else if (s->goAroundLimitActive) {
      limit = GoAroundN1Limit(in.altitudeFt, in.outsideAirTemperature, f.wingAntiIce, f.engineAntiIce,
                              f.secondBleed, f.firstBleed);
    } else {
      limit = ContinuousN1Limit(in.altitudeFt, in.inletTemperature, f.wingAntiIce, f.engineAntiIce,
                                f.secondBleed, f.firstBleed);
    }
  }
  if (s->phaseStartTick != kNoTick && TicksBetween(in.tickNow, s->phaseStartTick) > kPhaseLimitTicks) {
    s->takeoffLimitActive = false;
    s->goAroundLimitActive = false;
    s->goAroundArmed = true;
    s->phaseStartTick = kNoTick;
  }
  return limit;
}

}  // namespace acsys
