#include "fmcore/module/fmc_records.h"

#include <cstring>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/procedures/page_lists.h"
#include "fmcore/state/fmc_module_state.h"
#include "host/gauge/gauges.h"

namespace {

constexpr int32_t TOKEN_LATITUDE = 71;
constexpr int32_t TOKEN_LONGITUDE = 72;
constexpr double LATITUDE_UNITS_PER_DEGREE = 111130.40236;
constexpr double LONGITUDE_UNITS_PER_DEGREE = 781874922259.2;

double Token(int32_t id) {
  MODULE_VAR var{};
  var.id = id;
  lookup_var(&var);
  return var.var_value.n;
}

template <class T>
void Zero(T& record) {
  std::memset(&record, 0, sizeof record);
}

// The records both resets zero.
void ZeroWorkingRecords(FmcModule& m) {
  Zero(m.perfAct);
  Zero(m.perfMod);
  Zero(m.fuelInputs);
  Zero(m.identMatches);
  Zero(m.fmcState);
  Zero(m.approachRef);
  Zero(m.holdPath);
  Zero(m.fixInfo);
  Zero(m.stateWorkArea);
}

// The defaults both resets set afterwards.
void SetResetDefaults(FmcModule& m) {
  SetFmcStateDefaults(m.fmcState);
  SetPerfDefaults(m.perfAct);
  PointFmcStateAtModuleRecords();
  m.PageId = PAGE_ID_MENU;
  m.fuelBurn.lastTime = 0;
  m.fixInfoShown = 1;
  m.approachRef.vref20 = VREF_NONE;
  m.approachRef.vref = VREF_NONE;
  m.navRadio.leftCourse = COURSE_NONE;
  m.navRadio.rightCourse = COURSE_NONE;
  m.navRadio.ilsFrequency = 0.0f;
  m.navRadio.ilsTuneState = 2;
}

}  // namespace

void ClearAllRoutes() {
  constexpr RouteSlot order[] = {ROUTE_RTE1,       ROUTE_RTE2,           ROUTE_SELECT_CANDIDATES,
                                 ROUTE_MOD_BACKUP, ROUTE_DIRECT_TO_WORK, ROUTE_LEGS_WORK};
  for (RouteSlot slot : order) ClearRoute(Fmc().Route(slot));
}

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
  s.vnavPageShown = 1;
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

void PointFmcStateAtModuleRecords() {
  FmcModule& m = Fmc();
  m.fmcState.navRadio = &m.navRadio;
  m.fmcState.holdPath = &m.holdPath;
}

void ResetFmcDefaults() {
  FmcModule& m = Fmc();
  ClearAllRoutes();
  FreeAllPageLists();
  const double lastPosLat = m.fmcState.lastPosLat;
  const double lastPosLon = m.fmcState.lastPosLon;
  ZeroWorkingRecords(m);
  Zero(m.Scratchpad);
  Zero(m.savedScratchpad);
  m.scratchpadLength = 0;
  m.fromPointRequest = 0;
  m.offsetPathDirty = 0;
  SetResetDefaults(m);
  m.fmcState.lastPosLat = lastPosLat;
  m.fmcState.lastPosLon = lastPosLon;
}

void ClearFmc() {
  FmcModule& m = Fmc();
  m.fmcState.activeRouteState = ROUTE_STATE_NONE;
  ClearAllRoutes();
  FreeAllPageLists();
  ZeroWorkingRecords(m);
  Zero(m.navRadio);
  SetResetDefaults(m);
  m.keys.brightnessKnob = CDU_BRIGHTNESS_MAX;
  m.fmcState.lastPosLat = Token(TOKEN_LATITUDE) / LATITUDE_UNITS_PER_DEGREE;
  double lon = Token(TOKEN_LONGITUDE) / LONGITUDE_UNITS_PER_DEGREE;
  if (lon > 180.0) lon -= 360.0;
  m.fmcState.lastPosLon = lon;
  m.fmcState.holdRouteShown = 1;
  m.fmcState.holdShown = 1;
  m.fmcState.holdAtPending = 0;
  m.xnavLegSaved.legNumber = 0;
}
