// The 200-leg route the guidance benchmarks predict over and fly, with the
// module and the records the guidance reads.
#pragma once

#include <cstdint>

#include "common/acsys/descent_path_buffer.h"
#include "common/fmc/route_leg.h"
#include "common/fmc/route_record.h"
#include "common/systems/systems_record.h"
#include "fmcore/state/fmc_module_state.h"

// An altitude constraint (a window's lower value in `above`) and a speed
// constraint on a leg.
void Constrain(RouteLeg& leg, int16_t kind, int32_t altitude, int32_t above = 0);
void ConstrainSpeed(RouteLeg& leg, float speed);

// What the route holds besides its legs. The bench's route: 6 SID legs with
// ABOVE/AT constraints, an ABOVE on every tenth airway leg, a STAR of 8 legs
// with constraints on most (four ABOVE constraints in a chain, high enough to
// be missed in the descent), AT constraints on the RX fix and the runway, and
// winds at four levels on every leg. The others each keep one of those
// features over the few constraints of the SID and the final legs.
enum class RouteShape {
  kBenchRoute,
  kFewConstraints,   // the SID's and the final legs' constraints alone, no winds
  kEveryLeg,         // an AT constraint on every leg, descending along the
                     // route, a speed constraint on every third; winds
  kMissedChain,      // the STAR's chain of four missed ABOVE constraints, no winds
  kWindsEveryLeg,    // winds at four levels on every leg, few constraints
};

// The module, its records and RTE 1, a route of `legs` legs (200 unless
// given) west from 50N 8E: 6 SID legs, airway legs (180 of 200), a STAR of 8
// legs, the RX fix and the runway, holding what `shape` says.
struct RouteSetup {
  static constexpr int32_t kLegs = 200;
  FmcModule m;
  SystemsRecord systems{};
  DescentPathBuffer path{};
  RouteRecord& route = m.Route(ROUTE_RTE1);

  explicit RouteSetup(double airwayLegNm = 12.0, RouteShape shape = RouteShape::kBenchRoute, int32_t legs = kLegs);
  ~RouteSetup();
  RouteSetup(const RouteSetup&) = delete;
  RouteSetup& operator=(const RouteSetup&) = delete;

  // The aircraft in that VNAV phase near leg 1 (climb), the leg a fifth of the
  // way along (cruise: leg 40 of 200) or the 16th leg from the end (descent:
  // leg 185 of 200), the route left as it is.
  void Phase(int32_t phase);

 private:
  int32_t legs_;
};
