// The descent path built back from a target leg: from the target's altitude up
// the route, leg by leg, to where the transition from level flight ends. It is
// written from index 128 upward, each point carrying the segment below it (its
// length, gradient and speed), and joined to the transition afterwards.
#pragma once

#include <cstdint>

#include "fmcore/guidance/descent_path_schedule.h"

struct DescentPathBuffer;
struct RouteRecord;
struct TurnCuts;

namespace descent_path {

inline constexpr int32_t kBackwardFirstPoint = 128;
// The highest point the backward construction writes: joined below index 128,
// the path keeps room after it and element 250 stays a terminator.
inline constexpr int32_t kBackwardLastPoint = 247;

struct BackwardInput {
  const RouteRecord* route = nullptr;
  const TurnCuts* cuts = nullptr;  // legs measured along the turns; null: fix to fix
  RouteLeg* target = nullptr;
  double bottom = 0.0;         // ft: the altitude the path reaches at the target
  double top = 0.0;            // ft: the top of descent
  double cut = 0.0;            // ft: where the path meets the transition
  double profileLength = 0.0;  // nm: the idle profile from the top to the bottom
  double crossover = 0.0;      // ft: 0 when the schedule has no Mach stretch
  double descentCas = 0.0;
  // CAS kt the path leaves the target at, when the stretch after it asks for
  // less than the speed it comes down at (0: no limit): the slowing to it ends
  // at the target, as to a speed constraint there.
  double leaveSpeed = 0.0;
  Restriction r1, r2;
};

// Builds the path from the target leg up to the cut altitude and returns the
// index of its highest point (128 alone when the target is at or above the
// cut). Writes the arrival runway leg's speed of 170 kt when it has none.
int32_t BuildBackwardPath(DescentPathBuffer& b, const Schedule& s, const BackwardInput& in);

}  // namespace descent_path
