// The climb's ceiling: where the cruise level cannot be flown before the
// descent (the T/D comes before the T/C), an AT OR BELOW ahead that the
// descent would have to come back down to holds the climb under it instead.
#pragma once

#include <cstdint>

struct PerfRecord;
struct RouteLeg;

// Whether the predictions just made leave no cruise at the cruise level: the
// T/D published at or before the T/C.
bool CruiseLevelUnflyable(const PerfRecord& p);

// The altitude (ft) of the first AT, AT OR BELOW or window constraint from the
// T/D on (leg 1 reached after `toLeg1` nm), when it lies below the cruise level
// and not under the aircraft at `altitude`; 0 when there is none. An AT (or a
// window's floor) after it and above it, below the cruise level, raises the
// ceiling to its own: no descent climbs back up to it, so the climb goes on
// to it, levelling at the lower cap on the way.
int32_t ClimbCeilingAhead(const PerfRecord& p, const RouteLeg& leg1, double toLeg1, double altitude);

// The fix whose cap the plan's level `level` is held at (a ceiling under the
// cruise level): the first AT, AT OR BELOW or window from leg 1 not under
// `level`, when it is at it; null at the cruise level or with none ahead (a
// ceiling whose fix is passed). The caps before it are the climb's, levelled
// at on the way up to it.
const RouteLeg* CeilingFixAhead(const PerfRecord& p, const RouteLeg& leg1, int32_t level);

// Whether a ceiling taken before still holds: the first AT, AT OR BELOW or
// window ahead not under the ceiling (the climb's own lower caps are passed
// over) is still at its altitude, below the cruise level and not under the
// aircraft. The plan stays under it until its fix is passed, whatever the
// T/D planned at the cruise level does meanwhile.
bool ClimbCeilingHolds(const PerfRecord& p, const RouteLeg& leg1, int32_t ceiling, double altitude);

// Whether a ceiling whose fix has been passed still holds: the aircraft flies
// level at it (within a level-off's overshoot) and it is below the cruise
// level. Asked only when the cruise level still cannot be flown and no cap
// ahead holds the climb: planned at the cruise level again, the T/D would
// come out just ahead, short of the one published under the ceiling.
bool PassedCeilingStillFlown(const PerfRecord& p, int32_t ceiling, double altitude);
