/*
 * Looks up the cuts of fly-by turns by leg pointer and derives flown distances from them. The
 * distance accessors go through Find and give 0 for a leg not held, so Flown then leaves the leg
 * distance unchanged.
 */
#include "fmcore/state/turn_cuts.h"

#include "common/fmc/route_leg.h"

double TurnCuts::HalfAt(const RouteLeg* l) const {
  const int32_t i = Find(l);
  return i >= 0 ? half[i] : 0.0;
}

double TurnCuts::OutboundCutAt(const RouteLeg* l) const {
  const int32_t i = Find(l);
  // With half 0 and overflownExtra 2 this gives -2, which lengthens the leg in Flown.
  return i >= 0 ? half[i] - overflownExtra[i] : 0.0;
}

double TurnCuts::PassedEarlyAt(const RouteLeg* l) const {
  const int32_t i = Find(l);
  return i >= 0 ? passedEarly[i] : 0.0;
}

double TurnCuts::InboundCutAt(const RouteLeg* l) const {
  const int32_t i = Find(l);
  return i >= 0 ? half[i] + placedEarly[i] : 0.0;
}

double TurnCuts::PassedBeforePlaceAt(const RouteLeg* l) const {
  const int32_t i = Find(l);
  return i >= 0 ? passedEarly[i] - placedEarly[i] : 0.0;
}

int32_t TurnCuts::Find(const RouteLeg* l) const {
  if (l == nullptr || count == 0) return -1;
  // The walks go along the route, either way: the leg is most often next to
  // the one found last.
  for (int32_t i = cursor > 0 ? cursor - 1 : 0; i < count && i <= cursor + 2; ++i) {
    if (leg[i] == l) {
      cursor = i;
      return i;
    }
  }
  for (int32_t i = 0; i < count; ++i) {
    if (leg[i] == l) {
      cursor = i;
      return i;
    }
  }
  return -1;
}

bool TurnCuts::GuessedUpTo(const RouteLeg* end) const {
  if (end == nullptr) return false;
  for (int32_t i = 0; i < count; ++i) {
    // Tested before the end check so that the entry of end itself counts.
    if (guessed[i] != 0) return true;
    if (leg[i] == end) return false;
  }
  return false;
}

double TurnCuts::Flown(const RouteLeg& l) const { return l.distance - OutboundCutAt(&l) - InboundCutAt(l.next); }
