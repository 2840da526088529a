#include "fmcore/guidance/vnav_phase_support.h"

#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_enums.h"
#include "fmcore/state/fmc_module_state.h"

void DeleteLegConstraint(RouteLeg& leg) {
  leg.speed = 0.0f;
  leg.altitude = 0;
  leg.altitudeKind = ALT_AT;
  leg.constraintFlags = NO_CONSTRAINT;
}

bool TakeDescentDeleteRequest(FmcModule& m) {
  PerfRecord& p = m.perfAct;
  if (p.descentConstraintAction == 0) return false;
  p.descentConstraintAction = 0;
  if (p.todDistance > 0.0f) {
    m.fmcState.vnavPhase = VNAV_DESCENT;
    m.fmcState.vnavPageShown = VNAV_DESCENT;
  }
  return true;
}
