#include "fmcore/module/fmc_records.h"

#include <cstring>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/procedures/page_lists.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/record_defaults.h"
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
