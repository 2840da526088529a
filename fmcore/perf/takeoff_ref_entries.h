// TAKEOFF REF entries. They write the takeoff words of perfAct directly (the
// page has no modification). Where a change clears the takeoff speeds, the
// periodic takeoff speed task works out fresh reference speeds; when a crew
// speed is lost that way on the ground TAKEOFF SPEEDS DELETED is posted.
#pragma once

#include <cstdint>

#include "common/fmc/perf_record.h"
#include "common/fmc/route_record.h"
#include "fmcore/route/entry_result.h"
#include "fmcore/route/entry_scratchpad.h"
#include "fmcore/state/nav_database_state.h"

struct PerformanceModel;

enum TakeoffSpeedIndex : int32_t { TAKEOFF_V1 = 0, TAKEOFF_VR = 1, TAKEOFF_V2 = 2 };

// The designator of the route's departure runway ("RW16L" gives "16L").
void RouteDepartureDesignator(const RouteRecord& route, char (&designator)[4]);
bool IsRouteDepartureRunway(const RouteRecord& route, const char (&runway)[4]);

EntryResult EnterTakeoffFlaps(const EntryScratchpad& sp, PerfRecord& p);
EntryResult EnterTakeoffVSpeed(const EntryScratchpad& sp, PerfRecord& p, int32_t which);

// What the selected temperature is checked against: the thrust with and
// without it.
struct SelectedTempInputs {
  double altitudeFt;
  double outsideAirTempC;
  int wingAntiIce, engineAntiIce, secondBleed, firstBleed;
  const PerformanceModel* model;
};
EntryResult EnterTakeoffSelectedTemp(const EntryScratchpad& sp, PerfRecord& p, const SelectedTempInputs& in);
EntryResult EnterTakeoffCg(const EntryScratchpad& sp, PerfRecord& p);
// route: the active route (RTE 1 or 2); null without one (the key is silent).
EntryResult EnterTakeoffRunwayPosition(const EntryScratchpad& sp, PerfRecord& p, const RouteRecord* route,
                                const NavDatabase& db, int32_t weightInKg);
EntryResult EnterTakeoffGrossWeight(const EntryScratchpad& sp, PerfRecord& p, int32_t weightInKg);
EntryResult EnterTakeoffAccelHeight(const EntryScratchpad& sp, PerfRecord& p);
EntryResult EnterTakeoffWind(const EntryScratchpad& sp, PerfRecord& p);
EntryResult EnterTakeoffSlopeCondition(const EntryScratchpad& sp, PerfRecord& p);
EntryResult EnterTakeoffRefOat(const EntryScratchpad& sp, PerfRecord& p);
