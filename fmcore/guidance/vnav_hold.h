// VNAV around a hold: the altitude a hold is flown at in the descent, and the
// holding speed VNAV slows to before the fix and flies in the pattern, in every
// phase.
#pragma once

#include <cstdint>

struct GuidanceState;
struct PerfRecord;
struct RouteLeg;
struct VnavTick;

// The lowest target VNAV may give for the flap setting (knots); 0 on the
// ground or without a gross weight.
int32_t MinimumFlapSpeed(const GuidanceState& g, const PerfRecord& p);

// The altitude the hold that is leg 1 is flown at in the descent: where the
// descent path crosses its fix (`pathAtFix`), so that the aircraft leaves the
// hold on the path, within the hold's constraint (an AT is flown; an AT OR
// ABOVE is a floor and an AT OR BELOW a ceiling, not levels to go to); never
// below the MCP altitude and never above the altitude the hold was entered at
// (VNAV does not climb in the descent). A hold at the end of descent, where
// the path ends, keeps to the higher of the MCP altitude and its constraint,
// or without one to where it was entered. Either way a fix after the hold
// that its pattern passes keeps it under that fix's ceiling (never below the
// MCP altitude).
double HoldAltitude(const VnavTick& t, double pathAtFix);

// The lowest ceiling (AT, AT OR BELOW, a window's top) of the fixes after
// `hold` within its pattern's reach of the fix (the turn diameter at the
// pattern's bank, with the drift), along the route: the pattern passes them
// at the hold's altitude, which is held under them. 0 when there is none.
int32_t CeilingWithinPatternReach(const VnavTick& t, const RouteLeg& hold);

// The position along the descent path (nm from its top, `length` long) VNAV
// reads the path at, `toGo` from its end. When the hold becomes leg 1 its fix
// is placed on the path where the aircraft was read last plus the distance
// to the fix, so that the deviation goes on as it was (the distance to go
// alone jumps when the hold is made in a turn: around a pattern it is the
// straight one). Once the hold is left the position goes on from the fix: the
// aircraft leaves the hold at its fix at the hold's altitude, while the
// distance to go may have jumped by the turn back onto the route or by where
// the pattern let it go near the fix. The difference is carried and given
// back afterwards at a rate VNAV follows well inside the crew's tolerance.
double AlongPathAroundHold(VnavTick& t, double length, double toGo);

// Where the fix of the hold flown lies along the descent path `length` long.
double HoldFixAlongPath(const GuidanceState& g, double length);


// The speed (knots CAS) VNAV holds a hold at: in the hold that is leg 1, and
// within three minutes of the fix of a hold ahead. The hold's own speed as the
// HOLD page shows it, computed here when the guidance has not set it yet (it
// is written to the hold so that the page shows what is flown); never below
// the minimum speed of the flaps. 0 when no hold is that near.
int32_t HoldingSpeedLimit(VnavTick& t);

// A target speed word (knots, or Mach x 1000 above 400) limited to the holding
// speed; unchanged when the limit is 0 or the MCP speed overrides VNAV.
int32_t LimitToHoldingSpeed(const VnavTick& t, int32_t target, int32_t limit);
