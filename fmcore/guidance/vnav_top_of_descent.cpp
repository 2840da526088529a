#include "fmcore/guidance/vnav_top_of_descent.h"

#include <cstdio>
#include <cstring>

#include "common/acsys/descent_path_buffer.h"
#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_enums.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/descent_level_off.h"
#include "fmcore/guidance/descent_path_reader.h"
#include "fmcore/guidance/descent_target_choice.h"
#include "fmcore/guidance/guidance_outputs.h"
#include "fmcore/guidance/vnav_phase_support.h"
#include "fmcore/guidance/vnav_turn_distance.h"
#include "fmcore/state/guidance_state.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

// Within this of an altitude VNAV counts the aircraft level at it.
constexpr double kLevelBandFt = 20.0;

}  // namespace

// The path is built down to the constraint the predictions found it would
// miss (an AT OR BELOW under the cruise before the first AT), else to the
// first AT. Its length above the target's altitude is the stretch from the
// T/D to the target, so the distance to go is measured to the same leg:
// measured to a later AT, VNAV would go on past the T/D.
TopOfDescent FindTopOfDescent(VnavTick& t, int32_t cruiseAltitude) {
  const RouteLeg* marked = OwedDescentTarget(t.g);
  // No constraint behind a discontinuity is planned to.
  if (marked != nullptr && BehindDiscontinuity(&t.leg1, marked)) marked = nullptr;
  const RouteLeg* levelOff = NextDescentLevelOff(&t.leg1, cruiseAltitude);
  TopOfDescent found;
  RouteLeg* markedAhead = nullptr;
  double d = t.toLeg1, toMarked = 0.0, toLevelOff = 0.0;
  int32_t n = 0;
  for (RouteLeg* leg = &t.leg1; leg != nullptr && n <= MAX_ROUTE_LEGS; leg = leg->next, ++n) {
    if (leg == marked) {
      markedAhead = leg;
      toMarked = d;
    }
    if (found.levelOff == nullptr && leg == levelOff) {
      found.levelOff = leg;
      toLevelOff = d;
    }
    if (found.levelOff != nullptr && (marked == nullptr || markedAhead != nullptr)) break;
    d += leg->distance;
  }
  if (t.systems.descentPath == nullptr) return TopOfDescent{};
  // A marked leg no longer ahead leaves the first AT as the target.
  found.target = markedAhead != nullptr ? markedAhead : found.levelOff;
  if (found.target == nullptr) return found;
  // The descent path is measured along the turns.
  found.levelOffFirst = markedAhead != nullptr && found.levelOff != nullptr && toLevelOff < toMarked;
  found.toTarget = (markedAhead != nullptr ? toMarked : toLevelOff) + TurnPathCorrection(t, found.target);
  const DescentPathBuffer& path = *t.systems.descentPath;
  found.pathLength = PathLengthAbove(path, ReadDescentPathExtent(path), found.target->altitude);
  // At or under the target's altitude (levelled under a climb cap below it)
  // there is no descent to begin: its T/D, reckoned from the path's top far
  // over the aircraft, would start one on the path's upward extension.
  found.aboveTarget = t.g.altitude > found.target->altitude + kLevelBandFt;
  return found;
}

bool ClimbMeetsTopOfDescent(const VnavTick& t, const TopOfDescent& td) {
  const PerfRecord& p = t.perf;
  if (!td.Reached() || td.levelOffFirst || p.todDistance == 0.0f) return false;
  return td.target == t.g.descentTarget.leg;
}

void TakeDescentTarget(VnavTick& t, const TopOfDescent& td) {
  // A constraint the path was built down to stays the target as it was taken.
  if (td.target != t.g.descentTarget.leg)
    ChooseDescentTarget(t.g, t.perf, *td.target, td.target->altitude, DescentTargetKind::kLevelOff);
  t.out.constraintAltitude = td.target->altitude;
}

void BeginDescentAtTopOfDescent(VnavTick& t, const TopOfDescent& td) {
  t.fmcState.vnavPhase = VNAV_DESCENT;
  t.fmcState.vnavPageShown = VNAV_DESCENT;
  // At the T/D the aircraft stands on the path's top: a route changed before
  // the first descent tick reads it has its new path joined from there.
  t.g.pathAltitudeRead = t.g.altitude;
  // Levelling first at the first AT, as the descent does.
  t.out.vnavTargetAltitude = td.levelOff != nullptr ? td.levelOff->altitude : td.target->altitude;
}

void RemindToResetMcpAltitude(VnavTick& t, double mcpAtOrAbove) {
  const AutoflightRecord& af = t.autoflight;
  if (af.pitchMode != PITCH_MODE_VNAV || af.selectedAltitude < mcpAtOrAbove || t.g.resetMcpAltShown != 0) return;
  t.g.resetMcpAltShown = 1;
  PostScratchpadMessage(t.messages, MSG_RESET_MCP_ALT);
}
