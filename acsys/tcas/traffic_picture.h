// What one TCAS logic cycle is given, in the precision it is given it: the own
// aircraft's position and altitude and, slot by slot, each target's. The cycle
// is skipped only while the picture is the same as at the last cycle. A sum over
// the targets' positions missed the own aircraft's movement, every change of
// altitude and movements that cancel in the sum, and with them closing threats.
#pragma once

#include <cstdint>

#include "common/systems/traffic_records.h"

namespace acsys {

struct TrafficPicture {
  struct Position {
    float latitude = 0;
    float longitude = 0;
    float altitudeFt = 0;
    bool operator==(const Position&) const = default;
  };
  Position own;
  int32_t objectIds[TRAFFIC_ENTRY_COUNT]{};  // 0: the slot is empty
  Position targets[TRAFFIC_ENTRY_COUNT]{};
  // A value that is not a number never compares equal: the cycle runs.
  bool operator==(const TrafficPicture&) const = default;
};

// The picture of the filled traffic array around the own aircraft (degrees, ft).
void TakeTrafficPicture(const TrafficEntry (&entries)[TRAFFIC_ENTRY_COUNT], double ownLatitude,
                        double ownLongitude, double ownAltitudeFt, TrafficPicture* picture);

}  // namespace acsys
