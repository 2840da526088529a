// The geometry of a holding pattern: the racetrack about the fix, the path that
// cuts the outbound leg short when the hold is left, the distance still to fly
// round the pattern to the fix, and the entry kind for the track the aircraft
// arrives on. Degrees (north and east positive), nautical miles, knots.
#pragma once

#include <cstdint>

#include "common/fmc/hold_path_record.h"
#include "common/fmc/route_enums.h"
#include "common/fmc/route_leg.h"

// RouteLeg.holdTurnLeft: 0 right turns, anything else left turns.
inline constexpr int32_t kHoldLegTurnRight = 0;
inline constexpr int32_t kHoldLegTurnLeft = 1;
inline bool HoldTurnsLeft(const RouteLeg& hold) { return hold.holdTurnLeft != kHoldLegTurnRight; }

// HoldPathRecord.turnDirection: 0 right, 1 left.
inline constexpr int32_t kHoldPathTurnRight = 0;
inline constexpr int32_t kHoldPathTurnLeft = 1;

// The bank of the pattern's radius and of the entry paths (degrees).
inline constexpr float kHoldPatternBankDeg = 25.0f;
// The pattern's turn diameter over its radius (with the drift added to it).
inline constexpr double kHoldDiameterPerRadius = 2.1;

// Pattern points of HoldPathRecord.
inline constexpr int kHoldP0 = 0, kHoldP1 = 1, kHoldP2 = 2, kHoldP3 = 3;

// The racetrack of `hold` in `path`: P0 at the fix, P1 abeam it after the turn
// onto the outbound course, P2 at the end of the outbound leg, P3 where the
// inbound leg starts; the turn diameter is 2.1 x (radius + crosswind / 60).
// The leg length is the hold's distance, or its time flown at `speedKt` plus
// the headwind on the inbound course. `variation` makes the hold's magnetic
// courses true; the wind direction is magnetic, where it blows from.
void BuildHoldPattern(const RouteLeg& hold, HoldPathRecord& path, double radiusNm, double speedKt, double windSpeedKt,
                      double windDirection, double variation);

// Leaving the hold from its outbound leg: the leg ends at the distance flown
// from P1 and P3 is moved abeam that point, so the turn back toward the fix
// begins at once. Nothing changes once the outbound leg is as long as the
// inbound one.
void LayOutHoldExit(HoldPathRecord& path, double lat, double lon);

// Where a position lies from a line of the pattern, the great circle through
// a point on a course (degrees true): the distance still to fly along it until
// the point is abeam (negative once past it), and the distance beside it
// (positive on the right of the course).
struct LinePlace {
  double toAbeamNm = 0.0;
  double besideNm = 0.0;
};
LinePlace PlaceFromLine(double pointLat, double pointLon, double courseTrue, double lat, double lon);

// Leaving the hold from wherever the outbound side has taken the aircraft: the
// outbound leg ends at the present position (P2) and the inbound leg starts
// abeam it on the inbound line (P3), so the turn back begins there.
void LayOutHoldTurnBack(HoldPathRecord& path, double inboundTrue, double lat, double lon);

// Distance (nm) from the present position round the pattern to the fix, by the
// state and phase; written to distanceToFix.
void DistanceToHoldFix(HoldPathRecord& path, double lat, double lon);

// The entry kind for a hold whose outbound course (magnetic) lies where it does
// from the magnetic ground track: teardrop on the 70 degrees (right turns) or
// parallel on the 110 degrees (left turns) clockwise of the track, direct
// strictly inside the next 180 degrees, the third kind on the rest and on the
// direct sector's two exact bounds.
HoldEntry ChooseHoldEntry(double outboundCourse, double track, bool leftTurns);
