// Holds in the guidance cycle: the entry chosen and laid out as the leg before
// a hold is passed, and the pattern flown lap after lap while the hold is leg 1,
// until EXIT HOLD brings the aircraft back to the fix and the hold is left.
#pragma once

struct GuidanceOutputs;
struct HoldPathRecord;
struct LnavParts;
struct RouteLeg;
struct RouteRecord;

// The entry into `hold`, the leg after the one being passed; false when the
// module publishes no pattern record (the tick ends).
bool SetUpHoldEntry(LnavParts& lnav, RouteLeg& hold);

enum class HoldOutcome {
  kFlying,      // still in the hold; the hold gave the LNAV steering itself
  kLeft,        // the hold was left and its next leg is leg 1
  kRouteEnded,  // the hold was the last leg: END OF ROUTE, the tick ends
};

// One guidance tick of the hold that is leg 1 of the flown route.
HoldOutcome FlyHold(LnavParts& lnav, RouteRecord& route, RouteLeg& hold, GuidanceOutputs& out);

// Hours until the pattern brings the aircraft back to the fix at `groundSpeed`
// kt (above 0): the time the hold is due at its fix from now.
double HoursToHoldFix(const HoldPathRecord& pattern, double groundSpeed);
