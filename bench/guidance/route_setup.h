// The 200-leg route the guidance benchmarks predict over and fly, with the
// module and the records the guidance reads.
#pragma once

#include <cstdint>

#include "common/acsys/descent_path_buffer.h"
#include "common/fmc/route_leg.h"
#include "common/fmc/route_record.h"
#include "common/systems/systems_record.h"
#include "fmcore/state/fmc_module_state.h"

// The module, its records and RTE 1, a 200-leg route west from 50N 8E: SID
// legs with ABOVE/AT constraints, 180 airway legs with winds at four levels, a
// STAR with constraints on most legs (some ABOVE constraints high enough to be
// missed), the RX fix and the runway. With `constrainEveryLeg` each leg has an
// AT constraint descending along the route and every third a speed constraint.
struct RouteSetup {
  FmcModule m;
  SystemsRecord systems{};
  DescentPathBuffer path{};
  RouteRecord& route = m.Route(ROUTE_RTE1);

  explicit RouteSetup(double airwayLegNm = 12.0, bool constrainEveryLeg = false);
  ~RouteSetup();
  RouteSetup(const RouteSetup&) = delete;
  RouteSetup& operator=(const RouteSetup&) = delete;

  // The aircraft near leg 1 (climb), leg 40 (cruise) or leg 185 (descent) in
  // that VNAV phase, the route left as it is.
  void Phase(int32_t phase);
};
