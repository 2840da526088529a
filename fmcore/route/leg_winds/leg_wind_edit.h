// What the LEGS WIND entry handlers share: the scratchpad, the flown route and
// the leg the page shows, and the start of the modification.
#pragma once

#include <cstdint>

#include "common/fmc/route_leg.h"
#include "common/fmc/route_record.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/entry_scratchpad.h"

struct FmcModule;

struct LegWindEdit {
  explicit LegWindEdit(FmcModule& module);

  FmcModule& m;
  EntryScratchpad sp;
  RouteRecord* route;  // null while no route is flown
  RouteLeg* leg;       // the shown leg; null when it is not in the route

  // Any change to the flown route makes it a modification first (also when the
  // page's LEGS route says otherwise): it never changes without EXEC.
  void StartModification() const;
};

// Legs 1..legCount of the route, in order.
template <typename Fn>
void ForEachWindLeg(RouteRecord& route, Fn fn) {
  int32_t n = 0;
  for (RouteLeg* l = FirstLeg(route.legs); l != nullptr && n < route.legCount; l = l->next, ++n) fn(*l);
}

// The leg's winds in ascending altitude, those without an altitude last; the
// slots past windCount are marked as having none.
void SortLegWinds(RouteLeg& leg);
