// Where VNAV's descent begins: the leg the descent path is built down to, the
// distance to it along the turns and the path's length above its altitude.
// The cruise starts down there, and so does a climb still short of the cruise
// level when it gets there.
#pragma once

#include <cstdint>

struct RouteLeg;
struct VnavTick;

struct TopOfDescent {
  RouteLeg* target = nullptr;    // the leg the path is built to; none: no T/D
  RouteLeg* levelOff = nullptr;  // the first AT below the cruise: VNAV levels there first
  double toTarget = 0.0;         // nm along the path flown
  double pathLength = 0.0;       // nm from the T/D to the target
  bool levelOffFirst = false;    // the level-off comes before the target
  bool aboveTarget = false;      // the aircraft is above the target's altitude
  // The T/D is reached (or behind the aircraft), with a descent to fly.
  bool Reached() const { return target != nullptr && aboveTarget && toTarget < pathLength; }
};

// None (no target) without an AT constraint below the cruise altitude ahead or
// without a descent path.
TopOfDescent FindTopOfDescent(VnavTick& t, int32_t cruiseAltitude);

// In the climb: the T/D reached is the one the predictions published, the
// first AT ahead no constraint of the climb (the predictions look for the
// descent's target only past the climb's legs).
bool ClimbMeetsTopOfDescent(const VnavTick& t, const TopOfDescent& td);

// The descent target shown (the leg the path is built to) and the altitude
// the descent levels at.
void TakeDescentTarget(VnavTick& t, const TopOfDescent& td);

// The switch to the descent at the T/D: the phase, the page, the descent
// target the path is built to and the level-off altitude.
void BeginDescentAtTopOfDescent(VnavTick& t, const TopOfDescent& td);

// RESET MCP ALT, once, while VNAV flies with the MCP altitude still at or
// above `mcpAtOrAbove`: the descent counts the MCP altitude as its level-off
// and near it keeps the autothrottle on speed, pushing thrust against idle
// and the speedbrake.
void RemindToResetMcpAltitude(VnavTick& t, double mcpAtOrAbove);
