/*
 * Picks the N1 limit for a thrust reference mode out of the inputs and flags kept in the thrust
 * state. ReferenceN1Limit reads only those stored flags, so ReadLimitFlags has to run before it
 * for the anti-ice and bleed state to be current. The published performance record matters to the
 * takeoff case alone.
 */
#include "acsys/thrust/thrust_limits.h"

#include "acsys/perf/go_around_cruise_limits.h"
#include "common/fmc/perf_record.h"
#include "common/perf/n1_limits.h"
#include "common/systems/systems_block.h"

namespace acsys {

PerfRecord* PublishedPerf(const SystemsBlock& block) {
  const FmcPointerTable* pointers = block.fmcPointers();
  return pointers != nullptr ? pointers->perfAct : nullptr;
}

void ReadLimitFlags(const SystemsBlock& block, LimitFlags* flags) {
  if (const AntiIceRecord* antiIce = block.antiIce()) {
    flags->wingAntiIce = antiIce->wingAntiIce != 0 ? 1 : 0;
    flags->engineAntiIce = (antiIce->engineAntiIceLeft != 0 || antiIce->engineAntiIceRight != 0) ? 1 : 0;
  }
  if (const BleedAirRecord* bleed = block.bleedAir()) {
    flags->secondBleed = bleed->bleedState2 > 0 ? 1 : 0;
    flags->firstBleed = bleed->bleedState1 > 0 ? 1 : 0;
  }
}

double ReferenceN1Limit(const ThrustContext& c, int32_t reference) {
  const ThrustInputs& in = c.state->inputs;
  const LimitFlags& f = c.state->flags;
  const double altitude = in.altitudeFt;
  const double oat = in.outsideAirTemperature;
  const double t2 = in.inletTemperature;
  // Takeoff and go-around go by outside air temperature, the other three by inlet temperature T2.
  // The four flags are plain ints passed by position, so a swapped pair would compile unnoticed.
  switch (reference) {
    case THRUST_REF_TO: {
      const PerfRecord* perf = PublishedPerf(*c.block);
      // With no performance record the full takeoff limit applies, the same as with no assumed
      // temperature.
      if (perf == nullptr || perf->assumedTemp == kNoAssumedTemperature) {
        return TakeoffN1Limit(altitude, oat, f.wingAntiIce, f.engineAntiIce, f.secondBleed, f.firstBleed);
      }
      return AssumedTemperatureN1(altitude, oat, perf->assumedTemp, f.wingAntiIce, f.engineAntiIce,
                                  f.secondBleed, f.firstBleed, c.model);
    }
    case THRUST_REF_GA:
      return GoAroundN1Limit(altitude, oat, f.wingAntiIce, f.engineAntiIce, f.secondBleed, f.firstBleed);
    case THRUST_REF_CLB:
      return ClimbN1Limit(altitude, t2, f.wingAntiIce, f.engineAntiIce, f.secondBleed, f.firstBleed,
                          c.block->systems());
    case THRUST_REF_CON:
      return ContinuousN1Limit(altitude, t2, f.wingAntiIce, f.engineAntiIce, f.secondBleed, f.firstBleed);
    case THRUST_REF_CRZ:
      return CruiseN1Limit(altitude, t2, f.wingAntiIce, f.engineAntiIce, f.secondBleed, f.firstBleed);
    default:
      // RunThrustTick takes a stored limit of 0 as not yet known and bounds the levers by the
      // flight-phase limit instead.
      return 0.0;
  }
}

}  // namespace acsys
