// The route flown kept in step each tick, after the position and before the keys
// (UpdateActivatedRoute) and last of the tasks (UpdateRouteOffsets).
#pragma once

#include <cstdint>

#include "common/fmc/fmc_state_record.h"
#include "common/systems/xnav_exchange_record.h"
#include "fmcore/state/nav_database_state.h"
#include "fmcore/state/routes_of_state.h"

// What keeps the route flown in step: the state record, the route slots, the
// database that gives runway ends and airports, and the module's two requests,
// a new FROM point and the offset path computed afresh.
struct RouteUpkeepParts {
  FmcStateRecord& state;
  RouteSlots& routes;
  const NavDatabase& navDb;
  int32_t& fromPointRequest;
  int32_t& offsetPathDirty;
};

// A requested new FROM point of the route flown (FMC position, departure runway
// or origin, in degrees) and the marks that go with it.
void UpdateActivatedRoute(const RouteUpkeepParts& parts, double fmcLat, double fmcLon);
// Lateral offsets: none on the ground or on a route not flown; the offset path
// computed again when it was asked for, from the leg the XNAV gauge exchanges
// (exchange null while not bound); unset FROM points take the position.
void UpdateRouteOffsets(const RouteUpkeepParts& parts, const XnavExchangeRecord* exchange);

// The module's parts for the two.
RouteUpkeepParts RouteUpkeepPartsOf(FmcModule& m);
