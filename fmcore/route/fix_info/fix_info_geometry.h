// Where the route being flown crosses the FIX INFO lines: each radial (a great
// circle from the fix), each distance circle and the abeam point, with the time
// and altitude there when the predictions have run.
#pragma once

#include "common/fmc/fix_info_record.h"
#include "common/fmc/route_record.h"

struct FmcStateRecord;

inline constexpr float FIX_INFO_NO_POSITION = 200.0f;
inline constexpr float FIX_INFO_NO_ETA = -1.0f;
inline constexpr float FIX_INFO_NO_ALTITUDE = -2.0f;

// Time and altitude at `distance` along a segment between two predicted points.
// A segment of no length (a hold on its fix, the aircraft on the active
// waypoint) gives the start values.
void InterpolateAlongSegment(float startTime, float startAltitude, float endTime, float endAltitude, double distance,
                             double length, float& time, float& altitude);

// Resets every crossing and finds them again on the route flown: the abeam point
// when requested, then the radials and distance circles, each at its first
// crossing in route order (flown: the route flown, null when none).
void ComputeFixInfo(const FmcStateRecord& state, const RouteRecord* flown, FixInfoRecord& record);

// The abeam point: the first segment that the perpendicular from the fix (75 nm)
// crosses. Leaves the abeam position at 200 when there is none.
void ComputeAbeamPoint(const FmcStateRecord& state, const RouteRecord& route, FixInfoRecord& record);

// Whether an entry (or the abeam line) has a crossing.
inline bool HasCrossing(const FixInfoEntry& e) { return e.lat != FIX_INFO_NO_POSITION; }
