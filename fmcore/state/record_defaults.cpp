#include "fmcore/state/record_defaults.h"

#include <cstring>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/perf_record.h"

void SetFmcStateDefaults(FmcStateRecord& s) {
  s.rteRouteShown = 1;
  s.rtePage = 1;
  s.legsRouteShown = 1;
  s.legsPage = 1;
  s.selectPage = 1;
  s.departuresRouteShown = 1;
  s.arrivalsRouteShown = 1;
  s.depPage = 1;
  s.arrPage = 1;
  std::memset(s.depArrAirport, 0, sizeof s.depArrAirport);
  s.depArrAirport[0] = '0';
  s.legsStep[0] = 1;
  s.legsStep[1] = 1;
  s.pendingDistance = 1.0f;
  s.pendingBearing1 = 1.0f;
  s.pendingBearing2 = 1.0f;
  s.pendingPlaceLat = 1.0;
  s.pendingPlaceLon = 1.0;
  s.copiedLegLat = 1.0;
  s.copiedLegLon = 1.0;
  s.copiedLegFrequency = 1.0f;
  s.copiedLegKind = 1;
  s.pendingSave = 1;
  s.takeoffRefPage = 1;
  s.vnavPageShown = VNAV_CLIMB;
  s.setIrsLat = POSITION_NONE;
  s.setIrsLon = POSITION_NONE;
  s.posPage = 1;
  s.progressPage = 1;
  s.saveRoutePage = 1;
  s.irsHeadingShown = IRS_HEADING_NONE;
}

void SetPerfDefaults(PerfRecord& p) {
  p.stepSize = 1;
  p.costIndex = COST_INDEX_NONE;
  p.positionShift = POSITION_SHIFT_NONE;
  p.assumedTemp = SELECTED_TEMP_NONE;
  p.oat = REF_OAT_NONE;
  p.windDirection = COURSE_NONE;
  p.windSpeed = COURSE_NONE;
  p.headwind = COURSE_NONE;
  p.crosswind = COURSE_NONE;
  p.accelHeight = 1000;
  p.transitionAltitude = 18000;
  p.climbTransitionAltitude = 10000;
  p.climbTransitionSpeed = 250;
  p.climbCas = 300;
  p.climbMach = 0.8f;
  p.climbEcon = 1;
  p.climbConstraintAltitude = ALTITUDE_NONE;
  p.cruiseSpeed = 0.8f;
  p.cruiseEcon = 1;
  p.descentCas = 300;
  p.descentMach = 0.8f;
  p.descentTransitionAltitude = 10000;
  p.descentTransitionSpeed = 240;
  p.descentEcon = 1;
  p.descentConstraintAltitude = ALTITUDE_NONE;
}

void PointFmcStateAtModuleRecords(FmcStateRecord& state, NavRadioRecord& navRadio, HoldPathRecord& holdPath) {
  state.navRadio = &navRadio;
  state.holdPath = &holdPath;
}
