// The descent's target: the leg of the flown route the descent path is built
// down to and VNAV measures its path angles to, with the altitude the path
// meets there and why the leg was chosen. One value, taken from the route as
// it stands: it is let go when its leg leaves the route or the route is
// changed, and chosen again from what is left. PerfRecord's
// descentConstraintFix/descentConstraintAltitude publish it for the pages.
#pragma once

#include <cstdint>

struct RouteLeg;

enum class DescentTargetKind : int32_t {
  kNone = 0,
  // The first AT constraint of the descent: VNAV levels there.
  kLevelOff = 1,
  // A constraint the predicted path was found to miss: the path is built down
  // to it (to a window's lower altitude when it was missed from below).
  kMissed = 2,
  // Once a leg is sequenced in the descent: the first leg ahead whose
  // constraint the path meets, at the path's altitude there.
  kOnPath = 3,
};

struct DescentTarget {
  // A live leg of the flown route (compared and read only while it is one).
  RouteLeg* leg = nullptr;
  // The leg's identity, to find it again in the copy of the route that is
  // flown while a modification waits for EXEC.
  char name[8]{};
  double lat = 0.0, lon = 0.0;
  int32_t altitude = 0;  // ft, the bottom of the path at the leg
  DescentTargetKind kind = DescentTargetKind::kNone;
  // 1 from a missed constraint found until a descent path is built down to it.
  int32_t pathOwed = 0;

  bool Set() const { return leg != nullptr; }
};
