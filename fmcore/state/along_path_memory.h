// What VNAV remembers from one descent tick to the next of the route it reads
// the descent path along: the leg 1 it measured to and how it measured it, the
// position the path was read at when that leg 1 was last seen, what is left
// of smoothing the jump at the last leg sequenced, and whether the hold flown
// is still to be measured on the route as it stands. All of it belongs to the
// route as it stood. A route change executed (a new destination, arrival or
// approach, legs added or deleted, a direct-to, a hold or an offset) leaves
// none of it true: it is forgotten at once (ForgetRoute), in one place, with
// where the last tick read the path and the difference carried there. What
// carries the aircraft across the change stays in the guidance state: the
// path altitude it last stood at, from which the path rebuilt for the new
// route is joined.
#pragma once

#include <cstdint>

inline constexpr float kAlongPathReset = 9999.0f;  // previous along-path position: reset
// No path altitude read in this descent: nothing a rebuilt path is joined from.
inline constexpr float kNoPathAltitudeRead = -99999.0f;

struct AlongPathMemory {
  char previousLeg1Name[8]{};  // leg 1 on the last descent tick: a new one is a leg sequenced
  float previousAlongPath = kAlongPathReset;  // nm, where the last descent tick read the path
  float alongPathOffset = 0.0f;  // nm, the jump at the last leg sequenced, taken out over the ticks after it
  int32_t leg1MeasuredAbeam = 0;  // 1 when the last descent tick measured the distance to leg 1 to its abeam point
  // How the last descent tick read the straight before the roll-in into the
  // turn onto leg 1 (RollInReading): no turn, a turn without it, a turn with it.
  int32_t leg1RollInReading = 0;
  // 1 from a route change until the hold flown is measured again on the route
  // as it now stands (GuidanceState::holdFixToGo), once the path stands on it.
  int32_t holdFixToMeasure = 0;

  // A route change: nothing of the route before holds.
  void ForgetRoute() {
    *this = AlongPathMemory{};
    holdFixToMeasure = 1;
  }
};
