// What stays of the arrival when its legs are taken out of a route (a new
// destination, a new or deleted STAR or approach): leg 1 of the active route,
// the leg the aircraft flies to, and the fix where the arrival joined the legs
// before it (the arrival's own leg in place of the route's). They stay as
// route waypoints with a discontinuity after them, where the crew goes on.
#pragma once

#include <cstdint>

#include "common/fmc/route_record.h"

// The parts of the arrival a removal takes out, as bits.
enum ArrivalPart : int32_t {
  ARRIVAL_STAR = 1,         // STAR legs, its transitions and runway part
  ARRIVAL_STAR_RUNWAY = 2,  // the STAR's runway part alone
  ARRIVAL_APPROACH = 4,     // approach legs, transitions, runway leg and extension
};

class KeptArrivalFixes {
 public:
  // Before the removal: the legs of `parts` that stay become route waypoints,
  // so that the removal passes over them. `activeRoute`: the route is the
  // active one (or its modification), whose leg 1 is flown.
  KeptArrivalFixes(RouteRecord& route, int32_t parts, bool activeRoute);
  KeptArrivalFixes(const KeptArrivalFixes&) = delete;
  KeptArrivalFixes& operator=(const KeptArrivalFixes&) = delete;

  // After the removal (and its tidying): a discontinuity after each kept fix
  // whose next leg was taken out, where it has none; one that ends the route
  // stands at the fix, so that nothing is flown to it.
  void CloseAfterKeptFixes();

 private:
  struct Kept {
    RouteLeg* leg = nullptr;
    bool gapAfter = false;  // the leg after it is taken out
  };
  static constexpr int kMaxKept = 4;
  RouteRecord& route_;
  Kept kept_[kMaxKept] = {};
  int count_ = 0;
};
