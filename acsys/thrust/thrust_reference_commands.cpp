/*
 * Applies thrust reference selections, derate toggles and assumed temperature steps to the shared
 * systems, autoflight and performance records. Limits are computed from the inputs and flags that
 * the last RunThrustTick left in the state, so a command reads no simulator values itself. Later
 * ticks recompute the limit of the selected mode, except for continuous thrust, whose limit stays
 * as it was set here.
 */
#include "acsys/thrust/thrust_reference_commands.h"

#include <algorithm>
#include <cmath>

#include "acsys/thrust/autothrottle_modes.h"
#include "acsys/thrust/thrust_limits.h"
#include "common/fmc/perf_record.h"
#include "common/perf/n1_limits.h"
#include "common/systems/systems_block.h"

namespace acsys {
namespace {

constexpr int32_t kMaxAssumedTemperature = 65;

// A reference selection: the mode, its limit, and the limit as the N1 target
// when the autothrottle flies N1. A THR HLD autothrottle changes to N1.
void SelectReference(const ThrustContext& c, int32_t reference, bool holdBecomesN1) {
  SystemsRecord* systems = c.block->systems();
  AutoflightRecord* af = c.block->autoflight();
  systems->thrustReferenceMode = reference;
  systems->n1Limit = static_cast<float>(ReferenceN1Limit(c, reference));
  // The mode change has to come before the target: an autothrottle just moved from THR HLD to N1
  // then gets the new limit as its target in the same call.
  if (holdBecomesN1 && af->autothrottleMode == AT_MODE_THR_HLD) af->autothrottleMode = AT_MODE_N1;
  if (af->autothrottleMode == AT_MODE_N1) systems->n1Target = systems->n1Limit;
}

bool Bound(const ThrustContext& c) {
  return c.block->systems() != nullptr && c.block->autoflight() != nullptr;
}

void ClearTakeoffSpeeds(PerfRecord* perf) {
  perf->v1 = 0;
  perf->vr = 0;
  perf->v2 = 0;
  perf->refV1 = 0;
  perf->refVr = 0;
  perf->refV2 = 0;
}

void ToggleDerate(const ThrustContext& c, int32_t derate) {
  if (!Bound(c)) return;
  SystemsRecord* systems = c.block->systems();
  const AutoflightRecord* af = c.block->autoflight();
  PerfRecord* perf = PublishedPerf(*c.block);
  // This comes before the two refusals below, so their early returns do not skip the clearing.
  if (c.state->inputs.onGround && perf != nullptr && perf->assumedTemp != kNoAssumedTemperature) {
    perf->assumedTemp = kNoAssumedTemperature;
    perf->assumedTempFahrenheit = 0;
    ClearTakeoffSpeeds(perf);
  }
  const int32_t reference = systems->thrustReferenceMode;
  if (reference == THRUST_REF_GA) return;
  // The test relies on the order of the mode values: in takeoff, THR HLD and every mode numbered
  // above it refuse a derate change.
  if (reference == THRUST_REF_TO && af->autothrottleMode >= AT_MODE_THR_HLD) return;
  // With derate 1 set, toggling 1 gives 0, while toggling 2 goes straight to 2.
  systems->derate = systems->derate == derate ? 0 : derate;
}

}  // namespace

void SelectTakeoffGoAroundThrust(const ThrustContext& c) {
  if (!Bound(c)) return;
  const bool inAir = !c.state->inputs.onGround;
  // On the ground a THR HLD autothrottle keeps its mode; only a go-around in the air turns it into
  // N1.
  SelectReference(c, inAir ? THRUST_REF_GA : THRUST_REF_TO, inAir);
  SystemsRecord* systems = c.block->systems();
  if (systems->derate > 0) systems->derate = 0;
}

void SelectClimbThrust(const ThrustContext& c) {
  if (Bound(c)) SelectReference(c, THRUST_REF_CLB, true);
}

void SelectContinuousThrust(const ThrustContext& c) {
  if (Bound(c)) SelectReference(c, THRUST_REF_CON, true);
}

void SelectCruiseThrust(const ThrustContext& c) {
  if (Bound(c)) SelectReference(c, THRUST_REF_CRZ, true);
}

void ToggleDerate1(const ThrustContext& c) { ToggleDerate(c, 1); }
void ToggleDerate2(const ThrustContext& c) { ToggleDerate(c, 2); }

void StepAssumedTemperature(const ThrustContext& c, int step) {
  if (!Bound(c)) return;
  PerfRecord* perf = PublishedPerf(*c.block);
  if (perf == nullptr || c.block->systems()->thrustReferenceMode != THRUST_REF_TO) return;
  const ThrustInputs& in = c.state->inputs;
  const double oat = in.outsideAirTemperature;
  int32_t assumed = perf->assumedTemp;
  // An entry at or below the outside temperature gives no reduction, so it is treated like none: a
  // step down is ignored and a step up starts just above the outside air. At 20.7 degrees the
  // first step up gives 20 + 1 = 21.
  if (assumed == kNoAssumedTemperature || assumed <= oat) {
    if (step < 0) return;
    // The clamp keeps a huge reading from overflowing the conversion to an integer.
    assumed = static_cast<int32_t>(std::clamp(std::trunc(oat), -1000.0, 1000.0)) + 1;
  } else {
    assumed += step;
  }
  assumed = std::min(assumed, kMaxAssumedTemperature);
  // Both limits are taken with all flags at 0, so anti-ice and bleed settings cannot decide
  // whether the entry counts as a reduction.
  const double reduced = AssumedTemperatureN1(in.altitudeFt, oat, assumed, 0, 0, 0, 0, c.model);
  const double full = TakeoffN1Limit(in.altitudeFt, oat, 0, 0, 0, 0);
  // The entry is dropped when it no longer lowers N1 or has reached the outside temperature. At
  // 20.7 degrees, stepping down from 21 gives 20 and removes it. The negated comparison also drops
  // it when a limit is not a number.
  if (!(reduced < full) || assumed <= oat) {
    perf->assumedTemp = kNoAssumedTemperature;
    perf->assumedTempFahrenheit = 0;
  } else {
    perf->assumedTemp = assumed;
  }
  // The speeds go on every step that gets this far, even one held at the 65 degree cap, because
  // they belong to the thrust they were worked out for.
  ClearTakeoffSpeeds(perf);
}

}  // namespace acsys
