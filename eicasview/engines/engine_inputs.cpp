/*
 * Copies the values the engine drawing needs out of the shared records into one frame, then works
 * out from that frame the N1 a lever position commands. GatherEngines reads the systems record
 * unchecked, but tests each other record it uses and leaves the frame's defaults where one is
 * null. CommandN1 uses the gathered frame alone, so its lever, Mach, temperature and altitude
 * belong together.
 */
#include "eicasview/engines/engine_inputs.h"

#include <cmath>

#include "common/fmc/fmc_state_record.h"
#include "common/fmc/perf_record.h"
#include "common/perf/throttle_lever_model.h"

EnginesFrame GatherEngines(const EicasModule& m) {
  EnginesFrame f;
  const SystemsRecord& s = *m.systems;
  for (int k = 0; k < EICAS_ENGINE_COUNT; ++k) {
    EngineInputs& e = f.engine[k];
    e.n1 = s.engineN1[k];
    e.lever = s.throttleReference[k];
    e.egt = s.engineEgt[k];
    e.fuelFlow = s.engineFuelFlow[k];
    e.startPhase = s.engineStartPhase[k];
    if (m.autothrottleArm != nullptr) {
      const int32_t arm = k == 0 ? m.autothrottleArm->autothrottleArmLeft : m.autothrottleArm->autothrottleArmRight;
      int32_t failure = 0;
      if (m.irs != nullptr) failure = k == 0 ? m.irs->engineFailureLeft : m.irs->engineFailureRight;
      // Only failure state 1 clears the condition: arm 1 with failure 2 still gives true, and a
      // null IRS record counts as failure 0.
      e.condition = arm != 0 && failure != 1;
    }
    if (m.antiIce != nullptr)
      e.antiIce = (k == 0 ? m.antiIce->engineAntiIceLeft : m.antiIce->engineAntiIceRight) != 0;
  }
  f.thrustReferenceMode = s.thrustReferenceMode;
  f.derate = s.derate;
  f.n1Limit = s.n1Limit;
  f.n1Target = s.n1Target;
  f.n1LimitGroundAir = s.n1LimitGroundAir;
  if (m.fmcPointers != nullptr) {
    if (const PerfRecord* perf = m.fmcPointers->perfAct) f.assumedTemp = perf->assumedTemp;
    if (const FmcStateRecord* state = m.fmcPointers->fmcState) f.vnavPhase = state->vnavPhase;
  }
  if (m.autoflight != nullptr) {
    f.autoflightKnown = true;
    f.pitchMode = m.autoflight->pitchMode;
    f.autothrottleMode = m.autoflight->autothrottleMode;
  }
  f.model = s.performanceData;
  f.mach = m.in.mach;
  f.celsius = m.in.celsius;
  f.altitudeFt = m.in.altitudeFt;
  return f;
}

std::optional<double> CommandN1(const EnginesFrame& f, int engine) {
  if (f.model == nullptr) return std::nullopt;
  // The engine number indexes the frame unchecked, so it must be 0 or 1.
  const double c = N1ForThrottlePosition(f.engine[engine].lever, f.mach, f.celsius, f.altitudeFt, nullptr, nullptr,
                                         f.model);
  if (!std::isfinite(c)) return std::nullopt;
  return c;
}
