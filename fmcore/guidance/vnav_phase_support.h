// What the VNAV phases share: the parts of the FMC they work from this tick,
// the CLB/DES delete request they all take first and the clearing of a deleted
// constraint. The dispatcher (vertical_guidance.cpp) calls the phases; the
// phases call these.
#pragma once

#include <cstdint>

#include "fmcore/state/scratchpad_messages.h"

struct AutoflightRecord;
struct FmcStateRecord;
struct GuidanceOutputs;
struct GuidanceState;
struct PerfRecord;
struct RouteLeg;
struct RouteRecord;
struct SystemsRecord;

// The parts of the FMC VNAV reads and sets, never the whole module.
struct VnavParts {
  GuidanceState& g;              // the aircraft as the tick saw it, VNAV's memory
  PerfRecord& perf;              // the ACT record: targets, T/D, the delete request
  FmcStateRecord& fmcState;      // the VNAV phase and the page shown
  AutoflightRecord& autoflight;  // the MCP; the T/D alert VNAV raises
  const SystemsRecord& systems;  // air data and the descent path
  ScratchpadLine messages;       // where VNAV's crew messages show
};

// What every phase works from this tick: the parts, the route flown with its
// leg 1 and the outputs.
struct VnavTick : VnavParts {
  RouteRecord& route;
  RouteLeg& leg1;
  double toLeg1 = 0.0;  // nm from the present position
  GuidanceOutputs& out;  // what the phase sets for the autoflight
};

// The constraint fields of a leg cleared as a VNAV delete leaves them.
void DeleteLegConstraint(RouteLeg& leg);
// A VNAV DES NOW / CLB DIR request: cleared; with a top of descent published
// (ahead, or already behind the aircraft) it starts the descent: the crew
// asks to come down now, so the path is read on the slope extended above its
// top (`g`). True when it was there (nothing else runs that tick).
bool TakeDescentDeleteRequest(PerfRecord& perf, FmcStateRecord& fmcState, GuidanceState& g);
// The T/D the predictions published lies behind the aircraft.
bool TopOfDescentBehind(const PerfRecord& perf);
// The phase and the VNAV page go to the descent.
void BeginDescentNow(FmcStateRecord& fmcState);
// A fly-by fix is sequenced where its turn begins, well before the fix. The
// aircraft comes closest to the fix halfway through the turn, where the fix
// lies square to its track: until then the last sequenced fix (a copy kept in
// `g`) is still ahead of abeam, and its altitude constraint still holds. On
// an offset the fix comes abeam across the line square to the route through
// it. Once abeam, the fix stays behind.
bool PassedFixAheadOfAbeam(const GuidanceState& g);
// How far (nm) the aircraft flies to the turned fix's abeam line: the arc
// turned toward the fix at the bank limit, at most the straight reach along
// the track; 0 once abeam or with no fix being turned at. A wider turn (less
// bank) only takes longer: a rate worked out on it is never too gentle.
double TurnedFixAbeamAheadNm(const GuidanceState& g);

// Keeps `turnedFix` once per tick: the passed leg while there is one; after a
// route change cleared it, the copy from before until the fix is abeam.
void KeepTurnedFix(GuidanceState& g);
// A speed constraint at a fix passed in the descent holds from the fix on down:
// it stays the limit of a path built after it. A hold's speed is the pattern's
// own and ends with it.
void KeepDescentSpeedPassed(GuidanceState& g, const RouteLeg& passed);
// An AT, AT OR BELOW or window top at a fix passed in the descent holds from
// the fix on down: no path built after it stands above it.
void KeepDescentCeilingPassed(GuidanceState& g, const RouteLeg& passed);
