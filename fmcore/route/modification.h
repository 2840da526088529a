// The modification and EXEC cycle. Editing the active route keeps the route as it
// was in the modification backup (flown until EXEC) and lights EXEC; EXEC makes the
// change active, ERASE throws it away, and leaving the pages that show it throws it
// away too. ACTIVATE of the other route and the VNAV performance modification go
// through the same EXEC.
#pragma once

#include <cstdint>

#include "common/fmc/fmc_state_record.h"
#include "common/fmc/nav_radio_record.h"
#include "common/fmc/route_record.h"
#include "fmcore/state/routes_of_state.h"

struct FmcModule;

// Route n (1 or 2) is the flown one, modified or not.
bool IsRouteActive(const FmcStateRecord& state, int32_t n);
// The route slot record of route n (1 or 2).
RouteRecord& NumberedRoute(RouteSlots& routes, int32_t n);
const RouteRecord& NumberedRoute(const RouteSlots& routes, int32_t n);

// Before the first change of the active route: the backup takes a copy of it, the
// state moves to "modified" and EXEC offers the modification. With a backup held
// it only offers the modification again.
void StartRouteModification(RouteRecord& route, RouteRecord& backup, FmcStateRecord& state);
// The same for route n when it is the active one; 1 when this call started the
// modification (the caller withdraws it should its change place nothing).
int32_t StartModificationIfActive(FmcStateRecord& state, RouteSlots& routes, int32_t n);
// A change that placed nothing withdraws the modification it started: the backup
// goes and the route, unchanged, is active again.
void WithdrawRouteModification(FmcModule& m, int32_t n);

// EXEC.
void ExecuteModification(FmcModule& m);
// ERASE of route n's modification: the route is the backup again, byte for byte.
void EraseRouteModification(FmcModule& m, int32_t n);
// ERASE of the VNAV performance modification, and its drop when the page is
// left: EXEC goes dark, or back to a route modification still pending.
void EndPerfModification(FmcModule& m);
// ACTIVATE of route n: EXEC will make it the active route; a route without legs
// offers nothing.
void RequestRouteActivation(FmcStateRecord& state, RouteSlots& routes, int32_t n);
// What the page on the screen holds pending, as the CDU's page rules say (the
// CDU fills it in: fmcore/cdu/shown_page.h).
struct ShownPage {
  bool choosingWaypoint = false;   // SELECT DESIRED WAYPOINT: nothing ends meanwhile
  bool showsVnav = false;          // the VNAV page keeps a performance modification
  bool keepsActivation[2] = {};    // of RTE 1, RTE 2
  bool keepsModification[2] = {};  // of RTE 1, RTE 2

  bool KeepsActivation(int32_t n) const { return (n == 1 || n == 2) && keepsActivation[n - 1]; }
  bool KeepsModification(int32_t n) const { return (n == 1 || n == 2) && keepsModification[n - 1]; }
};

// Each tick before the keys: a pending activation, modification or performance
// modification lasts only while the page shown holds it; an activation also
// only while its route could still be activated.
void UpdateModState(FmcModule& m, const ShownPage& page);

// Arms the arrival ILS tune when the route's destination runway has an ILS.
void PrepareArrivalIlsTune(const RouteRecord& route, NavRadioRecord& radio, int32_t n);
// Predicted speeds and altitudes go; entered constraints stay.
void ClearPredictedSpeedAltitudes(RouteRecord& route);
