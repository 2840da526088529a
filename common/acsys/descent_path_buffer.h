// The descent path table (11048 bytes): acsys provides the storage and publishes
// its address; only the FMC fills and reads it. Point 0 is the top of descent.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int32_t DESCENT_PATH_POINTS = 251;
inline constexpr size_t DESCENT_PATH_BUFFER_BYTES = 11048;

struct DescentPathBuffer {
  int32_t altitude[DESCENT_PATH_POINTS];  // ft at point i
  uint8_t gap1004[4];                     // aligns the arrays that follow; not written
  double segmentLength[DESCENT_PATH_POINTS];      // nm, point i to i+1; 0 at the last point
  double distanceAlongPath[DESCENT_PATH_POINTS];  // nm, point 0 to point i+1
  double gradient[DESCENT_PATH_POINTS];    // of segment i: ft lost per ft of path
  double gradientIn[DESCENT_PATH_POINTS];  // element i+1: gradient of segment i
  double speed[DESCENT_PATH_POINTS];       // target at point i: CAS kt, or Mach below 1
};

static_assert(offsetof(DescentPathBuffer, altitude) == 0);
static_assert(offsetof(DescentPathBuffer, segmentLength) == 1008);
static_assert(offsetof(DescentPathBuffer, distanceAlongPath) == 3016);
static_assert(offsetof(DescentPathBuffer, gradient) == 5024);
static_assert(offsetof(DescentPathBuffer, gradientIn) == 7032);
static_assert(offsetof(DescentPathBuffer, speed) == 9040);
static_assert(sizeof(DescentPathBuffer) == DESCENT_PATH_BUFFER_BYTES);
