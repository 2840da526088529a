// VNAV cruise: level at the cruise altitude (climbing or descending to it when
// it changed), the distance to the top of descent, the alerts before it and the
// switch to the descent there.
#include "fmcore/guidance/vnav_cruise.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/acsys/air_data_record.h"
#include "common/acsys/descent_path_buffer.h"
#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_enums.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/descent_path_reader.h"
#include "fmcore/guidance/guidance_outputs.h"
#include "fmcore/guidance/segment_predictions.h"
#include "fmcore/guidance/speed_constraint_ahead.h"
#include "fmcore/guidance/vnav_phase_support.h"
#include "fmcore/guidance/vnav_top_of_descent.h"
#include "fmcore/guidance/vnav_turn_distance.h"
#include "fmcore/state/guidance_state.h"

namespace {

constexpr int32_t kLevelBandFt = 20;
constexpr int32_t kCruiseDescentFpm = -1250;
constexpr int32_t kNoDescentConstraint = 99999;
constexpr double kResetMcpAltNm = 15.0;
constexpr double kAlertEndNm = 17.0;
constexpr double kAnticipationNm = 4.0;
// The autothrottle takes a few seconds to bring the thrust to idle.
constexpr double kDecelerationMarginNm = 1.0;

int32_t CruiseTargetSpeed(const PerfRecord& p, double altitude) {
  if (p.climbTransitionAltitude > 0 && p.climbTransitionSpeed > 0 && p.climbTransitionAltitude > altitude)
    return p.climbTransitionSpeed;
  return PathSpeedWord(p.cruiseSpeed);
}

// The path's speed where it passes the present altitude.
int32_t AnticipatedSpeed(const DescentPathBuffer& b, double altitude) {
  int32_t j = DESCENT_PATH_POINTS - 1;
  for (int32_t i = 0; i < DESCENT_PATH_POINTS; ++i) {
    if (b.altitude[i] < altitude) {
      j = i;
      break;
    }
  }
  return PathSpeedWord(b.speed[j > 0 ? j - 1 : 0]);
}

// How far before the top of descent the path's speed is taken: the usual
// margin, or, when the path starts well below the present speed (a speed
// constraint just after the top of descent), the level deceleration to it at
// idle, so that the aircraft is at the path's speed where the descent begins.
double AnticipationDistance(const VnavTick& t, int32_t anticipated) {
  const AirDataRecord* air = t.systems.airData;
  if (air == nullptr || !(air->calibratedAirspeed > 0.0) || !(air->inversePressureRatio > 0.0))
    return kAnticipationNm;
  const double delta = 1.0 / air->inversePressureRatio;
  const double targetCas = SpeedWordCas(anticipated, delta);
  if (!(targetCas < air->calibratedAirspeed)) return kAnticipationNm;
  const double level = LevelSlowDownOverGround(t, air->calibratedAirspeed, targetCas);
  return std::max(kAnticipationNm, level + kDecelerationMarginNm);
}

}  // namespace

void FlyVnavCruise(VnavTick& t) {
  PerfRecord& p = t.perf;
  GuidanceOutputs& out = t.out;
  GuidanceState& g = t.g;
  const AutoflightRecord& af = t.autoflight;
  const double altitude = g.altitude;
  if (TakeDescentDeleteRequest(p, t.fmcState, t.g)) return;

  out.vnavVerticalSpeed = 0;
  int32_t target = CruiseTargetSpeed(p, altitude);
  if (altitude + kLevelBandFt <= p.cruiseAltitude) {
    out.vnavPhaseCode = VNAV_CODE_CLIMB;
    out.pitchSubmode = PITCH_SUBMODE_VNAV_SPD;
    out.autothrottleSubmode = AT_SUBMODE_N1;
    out.vnavTargetAltitude = p.cruiseAltitude;
  } else {
    out.vnavPhaseCode = VNAV_CODE_LEVEL_OR_PATH;
    out.pitchSubmode = PITCH_SUBMODE_VNAV_PTH;
    out.autothrottleSubmode = AT_SUBMODE_SPD;
    if (altitude >= p.cruiseAltitude + kLevelBandFt) {
      out.vnavTargetAltitude = p.cruiseAltitude;
      out.vnavVerticalSpeed = kCruiseDescentFpm;
    }
  }

  const TopOfDescent td = FindTopOfDescent(t, p.cruiseAltitude);
  const RouteLeg* constraint = td.target;
  const double d = td.toTarget;
  if (constraint == nullptr) {
    // Without a constraint the path runs down to the destination: a T/D the
    // predictions place behind the aircraft (a new destination nearer than
    // the descent from the cruise level needs) is passed, and the descent
    // starts now, as DES NOW starts it.
    if (TopOfDescentBehind(p)) BeginDescentNow(t.fmcState);
    out.constraintAltitude = kNoDescentConstraint;
    out.todDistance = 0.0;
    target = SlowForSpeedConstraintsAhead(t, target, 0.0, SlowDownFrom::kFasterOfTargetAndFlown,
                                          SlowDownEnds::kWhereTheTurnBegins);
    out.vnavTargetSpeed = target;
    out.commandedSpeed = target;
    return;
  }
  const DescentPathBuffer& path = *t.systems.descentPath;
  const double pathLength = td.pathLength;
  TakeDescentTarget(t, td);

  if (td.Reached()) {
    BeginDescentAtTopOfDescent(t, td);
  } else if (af.pitchMode == PITCH_MODE_VNAV && af.selectedAltitude >= p.cruiseAltitude) {
    if (d < pathLength + kResetMcpAltNm) {
      RemindToResetMcpAltitude(t, p.cruiseAltitude);
    } else if (d < pathLength + kAlertEndNm && g.resetMcpAltShown == 0) {
      t.autoflight.topOfDescentAlert = 1;
    }
  }
  if (af.pitchMode == PITCH_MODE_VNAV) {
    const int32_t anticipated = AnticipatedSpeed(path, altitude);
    if (d < pathLength + AnticipationDistance(t, anticipated)) target = anticipated;
  }
  // A speed constraint of the climb the cruise reaches before its fix, or one
  // typed on a leg in flight, is slowed for in time.
  target = SlowForSpeedConstraintsAhead(t, target, 0.0, SlowDownFrom::kFasterOfTargetAndFlown,
                                        SlowDownEnds::kWhereTheTurnBegins);
  out.todDistance = p.todDistance;
  out.vnavTargetSpeed = target;
  out.commandedSpeed = target;
}
