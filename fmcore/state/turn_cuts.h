// What each fly-by turn of the flown route cuts off its legs, worked out once
// per prediction run so that the descent path, the predictions and VNAV's
// distance to go measure the route the same way, along the turns as LNAV flies
// them. A fix's place on the route so measured is where its turn passes it:
// LNAV rolls in ahead of the turn's tangent, so it comes abeam the fix before
// the middle of the arc. Each half of the corner is taken off the leg on its
// side, and the way the early turn saves besides off the leg into the fix
// where the arc fits its legs; where a leg is shorter than the arc's tangent
// the fix stays at the arc's middle, and only a speed there is met early.
#pragma once

#include <cstdint>

#include "common/fmc/fmc_constants.h"

struct RouteLeg;

struct TurnCuts {
  static constexpr int32_t kMax = MAX_ROUTE_LEGS + 1;
  const RouteLeg* leg[kMax]{};  // compared, never read through
  float half[kMax]{};           // nm, half the corner cut at the leg's fix
  // nm before the middle of the arc where the turn as LNAV flies it passes
  // the fix: it rolls in ahead of the turn's tangent, at the radius of the
  // speed it comes in at, not at the fix's own.
  float passedEarly[kMax]{};
  // The part of passedEarly the fix's place on the route takes: the way the
  // early turn cuts at the fix's own speed where the arc fits its legs, none
  // where one is shorter than its tangent.
  float placedEarly[kMax]{};
  // nm the way out of a fix flown over where the route turns back adds to
  // the leg out: the turn beyond the fix and the way back to the next fix.
  float overflownExtra[kMax]{};
  // 1 where the turn was measured without the leg's predictions (legs a
  // route change has just brought, not yet walked by the predictions): at the
  // present speed for want of the leg's own, or without the wind through it
  // for want of the next leg's altitude.
  uint8_t guessed[kMax]{};
  int32_t count = 0;
  mutable int32_t cursor = 0;  // where the last look-up found its leg

  // Half the corner cut at a leg's fix; 0 for a leg the table does not hold.
  double HalfAt(const RouteLeg* leg) const;
  // What the way flown out of a leg's fix is shorter than the leg out at its
  // start: half the corner of a fly-by, less what a turn back flown over the
  // fix adds (negative then).
  double OutboundCutAt(const RouteLeg* leg) const;
  // How far before the middle of its arc the turn passes a leg's fix; 0 for
  // a leg the table does not hold.
  double PassedEarlyAt(const RouteLeg* leg) const;
  // What the way flown into a leg's fix, up to its place on the route, is
  // shorter than the straight leg: half the corner and what the turn begun
  // early cuts before the middle of its arc (placedEarly).
  double InboundCutAt(const RouteLeg* leg) const;
  // How far before its place on the route the turn passes a leg's fix (where
  // a speed there is met): what of passedEarly the place does not take.
  double PassedBeforePlaceAt(const RouteLeg* leg) const;
  // A leg's distance to the next leg as flown: less half of its own corner (or
  // more by the turn back flown over its fix) and the cut into the next fix.
  double Flown(const RouteLeg& leg) const;
  // Whether a turn up to and including `end`'s (the legs a path to it is
  // measured along) was measured without its leg's predictions; false
  // without an end.
  bool GuessedUpTo(const RouteLeg* end) const;

 private:
  // The index of a leg's entry; -1 for none.
  int32_t Find(const RouteLeg* leg) const;
};
