#include "fmcore/guidance/vnav_phase_support.h"

#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_enums.h"
#include "common/fmc/route_leg.h"

void DeleteLegConstraint(RouteLeg& leg) {
  leg.speed = 0.0f;
  leg.altitude = 0;
  leg.altitudeKind = ALT_AT;
  leg.constraintFlags = NO_CONSTRAINT;
}

bool TakeDescentDeleteRequest(PerfRecord& p, FmcStateRecord& fmcState) {
  if (p.descentConstraintAction == 0) return false;
  p.descentConstraintAction = 0;
  if (p.todDistance > 0.0f) {
    fmcState.vnavPhase = VNAV_DESCENT;
    fmcState.vnavPageShown = VNAV_DESCENT;
  }
  return true;
}
