// The weights task of the main tick: the takeoff runway word, the OAT, fuel and
// gross weight, engine starts and shutdowns, re-taking the tanks after a refuel
// and the FUEL DISAGREE check, and the wind components on the takeoff runway.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "fmcore/nav/navdb/nav_database.h"
#include "fmcore/perf/perf_init_entries.h"
#include "fmcore/perf/weights_fuel.h"
#include "fmcore/route/runway_wind.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/scratchpad_messages.h"
#include "host/win/windows.h"

namespace {

// The count must exceed this, so the reset comes on the eleventh tick in a row with both engines
// stopped on the ground.
constexpr int32_t kShutdownTicks = 10;
// In thousand lb, compared between successive tank readings.
constexpr double kRefuelDifference = 3.0;
constexpr double kDisagreeDifference = 4.5;
constexpr DWORD kDisagreeCheckMs = 90000;


// The designator of a route's departure runway ("RW16L" gives "16L").
void DepartureDesignator(const RouteRecord& route, char (&designator)[4]) {
  std::memset(designator, 0, sizeof designator);
  const size_t n = strnlen(route.departureRunway, sizeof route.departureRunway);
  // A name of two characters or fewer leaves the designator empty. At most three characters are
  // copied, so the last byte stays zero as terminator.
  if (n > 2) std::memcpy(designator, route.departureRunway + 2, std::min<size_t>(n - 2, sizeof designator - 1));
}

// The route whose origin the takeoff is from: the active route, or while it is
// being modified the copy kept of it, which counts only once it has an origin.
const RouteRecord* TakeoffOriginRoute(const FmcStateRecord& s, const RouteRecord (&routes)[ROUTE_SLOT_COUNT]) {
  switch (s.activeRouteState) {
    case RTE1_ACTIVE:
      return &routes[ROUTE_RTE1];
    case RTE2_ACTIVE:
      return &routes[ROUTE_RTE2];
    case RTE1_MODIFIED:
    case RTE2_MODIFIED:
      return routes[ROUTE_MOD_BACKUP].origin[0] != 0 ? &routes[ROUTE_MOD_BACKUP] : nullptr;
    default:
      return nullptr;
  }
}

// Worked out once per runway and wind: an entry of either sets them back to none.
void UpdateRunwayWind(PerfRecord& perf, const RouteRecord* route, const NavDatabase& navDb) {
  if (perf.takeoffRunway[0] == 0 || perf.windDirection == COURSE_NONE || perf.windSpeed == COURSE_NONE) {
    // Clearing both here makes a later complete set of runway and wind be worked out afresh
    // instead of reusing old components.
    perf.headwind = perf.crosswind = COURSE_NONE;
    return;
  }
  if (perf.headwind != COURSE_NONE && perf.crosswind != COURSE_NONE) return;
  if (route == nullptr) return;
  // The extra byte guarantees a terminator even when the field fills its whole array.
  char runway[sizeof perf.takeoffRunway + 1] = {};
  std::memcpy(runway, perf.takeoffRunway, sizeof perf.takeoffRunway);
  char origin[sizeof route->origin + 1] = {};
  std::memcpy(origin, route->origin, sizeof route->origin);
  const AirportRunwayRecord record = FindRunwayRecord(navDb, origin, runway);
  // A length of 0 is treated as no usable runway. The components stay unset, so the search is
  // repeated on the next call.
  if (record.runwayLength == 0) return;
  RunwayWindComponents(perf.headwind, perf.crosswind, record.runwayHeading, perf.windDirection, perf.windSpeed);
}

void UpdateTakeoffRunway(PerfRecord& perf, const FmcStateRecord& s, const RouteRecord (&routes)[ROUTE_SLOT_COUNT]) {
  const int32_t state = s.activeRouteState;
  // Without a flown route the runway goes, and so do the shift and the flag that depend on it.
  if (!IsRouteFlown(state)) {
    std::memset(perf.takeoffRunway, 0, sizeof perf.takeoffRunway);
    perf.positionShift = POSITION_SHIFT_NONE;
    perf.takeoffRunwayIsRouteRunway = 0;
    return;
  }
  char designator[4];
  DepartureDesignator(routes[state == RTE1_ACTIVE || state == RTE1_MODIFIED ? ROUTE_RTE1 : ROUTE_RTE2], designator);
  if (perf.takeoffRunway[0] == 0) {
    // The runway is filled in only from an active route, not while a modification is pending. The
    // match flag is not touched here; it follows on the next tick, once the word is non-empty.
    if (state == RTE1_ACTIVE || state == RTE2_ACTIVE) std::memcpy(perf.takeoffRunway, designator, sizeof designator);
  } else {
    perf.takeoffRunwayIsRouteRunway =
        std::strncmp(perf.takeoffRunway, designator, sizeof perf.takeoffRunway) == 0 ? 1 : 0;
  }
}

void ResetPerformanceAfterShutdown(PerfRecord& perf, FuelBurnState& burn, WeightsTaskState& task) {
  burn.lastTime = 0;
  perf.fuelSource = FUEL_CALC;
  perf.oat = REF_OAT_NONE;
  perf.grossWeight = perf.zfw = perf.cg = perf.reserves = 0;
  perf.v1 = perf.vr = perf.v2 = perf.refV1 = perf.refVr = perf.refV2 = 0;
  perf.cruiseAltitude = 0;
  perf.costIndex = COST_INDEX_NONE;
  perf.stepSize = STEP_SIZE_ICAO;
  // Clearing these ends the shutdown condition in UpdateWeightsAndFuel, so the reset happens once
  // and the count returns to 0. Another reset needs an engine to be seen running again.
  task.engineRunningSeen[0] = task.engineRunningSeen[1] = 0;
  perf.assumedTemp = SELECTED_TEMP_NONE;
  perf.takeoffFlaps = 0;
}

}  // namespace

void UpdateWeightsAndFuel(FmcModule& m, double outsideAirTempC) {
  WeightsTaskState& task = m.weightsTask;
  PerfRecord& perf = m.perfAct;
  FuelBurnState& burn = m.fuelBurn;
  const FmcStateRecord& s = m.fmcState;
  // The first run takes the engines as it finds them, so one already running is not mistaken for a
  // fresh start and keeps its fuel used.
  if (!task.seenTaken) {
    task.engineRunningSeen[0] = burn.engineRunning[0];
    task.engineRunningSeen[1] = burn.engineRunning[1];
    task.seenTaken = 1;
  }
  // This comes before UpdateTakeoffRunway, so a runway filled in there gets its wind components on
  // the next tick.
  UpdateRunwayWind(perf, TakeoffOriginRoute(s, m.routes), m.navDb);
  // A reading of exactly 0 leaves the OAT unset. Otherwise the fraction is dropped: 14.8 is stored
  // as 14 and -3.7 as -3.
  if (perf.oat == REF_OAT_NONE && outsideAirTempC != 0) {
    perf.oat = static_cast<int32_t>(outsideAirTempC);
    perf.oatFahrenheit = 0;
  }
  if (perf.assumedTemp == SELECTED_TEMP_NONE && s.onGround && outsideAirTempC != 0) perf.assumedTempFahrenheit = 0;
  UpdateTakeoffRunway(perf, s, m.routes);

  if (perf.fuelSource == 0) perf.fuelSource = FUEL_CALC;
  UpdateFuelAndGrossWeight(m.fuelInputs, burn, perf, s.utcHours);

  for (int n = 0; n < 2; ++n) {
    // Catches the tick on which an engine is first seen running. Fuel used restarts from 0 on the
    // ground, while a start in the air keeps the total.
    if (!task.engineRunningSeen[n] && burn.engineRunning[n] == 1) {
      if (s.onGround) burn.fuelUsed[n] = 0;
      task.engineRunningSeen[n] = 1;
    }
  }
  const double tanks = TankFuel(m.fuelInputs);
  const bool bothStopped = burn.engineRunning[0] == 0 && burn.engineRunning[1] == 0;
  // An engine must have been seen running, so an aircraft that was never started does not have its
  // entries wiped. Any tick that fails the condition restarts the count.
  if (s.onGround && bothStopped && (task.engineRunningSeen[0] || task.engineRunningSeen[1])) {
    if (++task.shutdownCount > kShutdownTicks) ResetPerformanceAfterShutdown(perf, burn, task);
  } else {
    task.shutdownCount = 0;
  }
  // A manually entered fuel is never overwritten from the tanks.
  if (perf.fuelSource != FUEL_MANUAL) {
    if (m.antiIce && (m.antiIce->fuelResetWord1 != 0 || m.antiIce->fuelResetWord2 != 0)) {
      perf.fuel = tanks;
      burn.lastTime = 0;
    }
    // The first pass has no earlier reading to compare with and only records one. After that a
    // jump either way counts: 100.0 to 104.0 re-takes the tanks, 100.0 to 102.0 does not.
    if (task.firstFuelCheck) {
      task.firstFuelCheck = 0;
    } else if (std::fabs(task.lastTankFuel - tanks) > kRefuelDifference) {
      perf.fuel = tanks;
      burn.lastTime = 0;
    }
    task.lastTankFuel = tanks;
  }
  // One negative counter clears both.
  if (burn.fuelUsed[0] < 0 || burn.fuelUsed[1] < 0) burn.fuelUsed[0] = burn.fuelUsed[1] = 0;
  const DWORD now = GetTickCount();
  if (now - m.startTick > kDisagreeCheckMs) {
    // Moving the start on makes the check periodic. With 50.0 in the tanks, a calculated 45.0
    // differs by 5.0 and posts the message, while 46.0 does not.
    m.startTick = now;
    if (perf.fuelSource == FUEL_CALC && std::fabs(tanks - perf.fuel) > kDisagreeDifference)
      PostScratchpadMessage(m, MSG_FUEL_DISAGREE);
  }
}
