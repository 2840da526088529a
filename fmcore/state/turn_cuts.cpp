#include "fmcore/state/turn_cuts.h"

#include "common/fmc/route_leg.h"

double TurnCuts::HalfAt(const RouteLeg* l) const {
  if (l == nullptr || count == 0) return 0.0;
  // The walks go along the route, either way: the leg is most often next to
  // the one found last.
  for (int32_t i = cursor > 0 ? cursor - 1 : 0; i < count && i <= cursor + 2; ++i) {
    if (leg[i] == l) {
      cursor = i;
      return half[i];
    }
  }
  for (int32_t i = 0; i < count; ++i) {
    if (leg[i] == l) {
      cursor = i;
      return half[i];
    }
  }
  return 0.0;
}

double TurnCuts::Flown(const RouteLeg& l) const { return l.distance - HalfAt(&l) - HalfAt(l.next); }
