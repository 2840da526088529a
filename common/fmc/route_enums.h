// Value sets of the route leg fields.
#pragma once

#include <cstdint>

// RouteLeg.legKind
enum LegKind : int32_t {
  LEG_WAYPOINT = 0,
  LEG_LATLON = 1,
  LEG_PLACE_BEARING_DISTANCE = 2,
  LEG_PLACE_BEARING_PLACE_BEARING = 3,
  LEG_STAR = 10,
  LEG_SID = 11,
  LEG_APPROACH = 12,
  LEG_RUNWAY = 15,
  LEG_AIRWAY_JOIN = 19,
  LEG_STAR_SECOND = 20,
  LEG_SID_SECOND = 21,
  LEG_APPROACH_SECOND = 22,
  LEG_SID_RUNWAY = 25,
  LEG_STAR_RUNWAY = 26,
  LEG_AIRWAY = 30,
  LEG_PLACEHOLDER = 50,
};

// RouteLeg.altitudeKind (16-bit field)
enum AltitudeKind : int16_t {
  ALT_AT = 0,
  ALT_ABOVE = 1,   // suffix A
  ALT_BELOW = 2,   // suffix B
  ALT_WINDOW = 3,  // altitude is the upper (B) value, altitudeAbove the lower (A)
};

// RouteLeg.procLegType; 0 is an ordinary leg.
enum ProcLegType : int32_t {
  PROC_NONE = 0,
  PROC_FIX_DME = 1,
  PROC_FIX_RADIAL = 2,
  PROC_INTERCEPT = 3,
  PROC_ALTITUDE = 4,
  PROC_VECTORS = 5,
  PROC_RADIAL_DISTANCE_FIX = 6,
  PROC_DAR = 7,
};

// The six route instances, in the order the state file stores them.
enum RouteSlot : int32_t {
  ROUTE_RTE1 = 0,
  ROUTE_RTE2 = 1,
  ROUTE_MOD_BACKUP = 2,
  ROUTE_SELECT_CANDIDATES = 3,
  ROUTE_DIRECT_TO_WORK = 4,
  ROUTE_LEGS_WORK = 5,
};
inline constexpr int32_t ROUTE_SLOT_COUNT = 6;

// RouteLeg.constraintFlags: 0x1111 in a half says that the field holds a
// prediction rather than a constraint (altitude in the low half, speed in the high).
inline constexpr uint32_t NO_ALT_CONSTRAINT = 0x1111u;
inline constexpr uint32_t NO_SPEED_CONSTRAINT = 0x1111u;
inline constexpr uint32_t NO_CONSTRAINT = 0x11111111u;

constexpr bool AltitudeIsPredicted(uint32_t constraintFlags) {
  return (constraintFlags & 0xFFFFu) == NO_ALT_CONSTRAINT;
}
constexpr bool SpeedIsPredicted(uint32_t constraintFlags) {
  return (constraintFlags >> 16) == NO_SPEED_CONSTRAINT;
}

// RouteLeg.holdQuadrant
enum HoldQuadrant : int32_t {
  QUAD_NONE = 0,
  QUAD_N = 1,
  QUAD_NE = 2,
  QUAD_E = 3,
  QUAD_SE = 4,
  QUAD_S = 5,
  QUAD_SW = 6,
  QUAD_W = 7,
  QUAD_NW = 8,
};

// Hold entry kind that the guidance keeps in RouteLeg.holdGuidanceState.
enum HoldEntry : int32_t {
  HOLD_ENTRY_DIRECT = 0,
  HOLD_ENTRY_PARALLEL = 1,
  HOLD_ENTRY_TEARDROP = 2,
};
