#include "fmcore/module/fmc_records.h"

#include <cstring>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "fmcore/cdu/entry_results.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/perf/alternates/altn_records.h"
#include "fmcore/route/procedures/page_lists.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/record_defaults.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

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
  PointFmcStateAtModuleRecords(m.fmcState, m.navRadio, m.holdPath);
  ShowCduPage(m, PAGE_ID_MENU);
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

void ClearAllRoutes(FmcModule& m) {
  constexpr RouteSlot order[] = {ROUTE_RTE1,       ROUTE_RTE2,           ROUTE_SELECT_CANDIDATES,
                                 ROUTE_MOD_BACKUP, ROUTE_DIRECT_TO_WORK, ROUTE_LEGS_WORK};
  for (RouteSlot slot : order) ClearRoute(m.Route(slot));
}

void ResetFmcDefaults(FmcModule& m) {
  ClearAllRoutes(m);
  FreeAllPageLists(m.pageLists);
  const double lastPosLatDeg = m.fmcState.lastPosLat;
  const double lastPosLonDeg = m.fmcState.lastPosLon;
  ZeroWorkingRecords(m);
  ResetScratchpad(m);
  m.fromPointRequest = 0;
  m.offsetPathDirty = 0;
  SetResetDefaults(m);
  m.fmcState.lastPosLat = lastPosLatDeg;
  m.fmcState.lastPosLon = lastPosLonDeg;
}

void ClearFmc(FmcModule& m, double simLatDeg, double simLonDeg) {
  m.fmcState.activeRouteState = ROUTE_STATE_NONE;
  ClearAllRoutes(m);
  FreeAllPageLists(m.pageLists);
  ZeroWorkingRecords(m);
  Zero(m.navRadio);
  SetResetDefaults(m);
  m.keys.brightnessKnob = CDU_BRIGHTNESS_MAX;
  m.fmcState.lastPosLat = simLatDeg;
  m.fmcState.lastPosLon = simLonDeg;
  m.fmcState.holdRouteShown = 1;
  m.fmcState.holdShown = 1;
  m.fmcState.holdAtPending = 0;
  m.xnavLegSaved.legNumber = 0;
  ClearAlternates(m.alternates);
}
