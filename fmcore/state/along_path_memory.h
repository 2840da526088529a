// What VNAV remembers from one descent tick to the next of where it read the
// descent path along the flown route: the leg 1 it measured to and how it
// measured it, the position it read the path at, and the differences it
// carries between that position and the distance to go. All of it is measured
// along the route as it stood. A route change executed (a new destination,
// arrival or approach, legs added or deleted, a direct-to, a hold or an offset)
// leaves none of it true: it is forgotten at once (ForgetRoute), in one place,
// and the path is read afresh on the route as it now stands. What carries the
// aircraft across the change is kept in the guidance state: the altitude the
// last tick read the path at, where the rebuilt path is joined.
#pragma once

#include <cstdint>

inline constexpr float kAlongPathReset = 9999.0f;  // previous along-path position: reset

struct AlongPathMemory {
  char previousLeg1Name[8]{};  // leg 1 on the last descent tick: a new one is a leg sequenced
  float previousAlongPath = kAlongPathReset;  // nm, where the last descent tick read the path
  float alongPathOffset = 0.0f;  // nm, the jump at the last leg sequenced, taken out over the ticks after it
  float alongPathRead = kAlongPathReset;  // nm, where the path was read on the last descent tick out of a hold
  float carriedPathOffset = 0.0f;  // nm added to the along-path position since a hold was left or a fix sequenced
  int32_t leg1MeasuredAbeam = 0;  // 1 when the last descent tick measured the distance to leg 1 to its abeam point
  // How the last descent tick read the straight before the roll-in into the
  // turn onto leg 1 (RollInReading): no turn, a turn without it, a turn with it.
  int32_t leg1RollInReading = 0;
  // 1 while the hold flown is to be measured again (GuidanceState::holdFixToGo):
  // from a route change made while it is leg 1 until the path stands on the
  // route as it now stands.
  int32_t holdFixToMeasure = 0;

  // A route change: nothing measured along the route before holds.
  void ForgetRoute() {
    *this = AlongPathMemory{};
    holdFixToMeasure = 1;
  }
};
