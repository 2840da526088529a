// Checks of a recorded flight, each with the text shown when it fails: which
// frame, fix or value broke it. The scenario commands "expect flight ..." call
// these; the rules for T/C, T/D and the closest approaches are in
// flight_analysis.h.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "simhost/flight_recorder.h"

namespace sim {

struct FlightVerdict {
  bool ok = false;
  std::string message;
};
inline FlightVerdict Pass(std::string message) { return {true, std::move(message)}; }
inline FlightVerdict Fail(std::string message) { return {false, std::move(message)}; }

// The VNAV phases in the order flown (each run of frames once) are exactly these.
FlightVerdict CheckPhases(const FlightRecording& r, const std::vector<int>& expected);
// The first frame in this roll mode (or pitch mode) was below this radio altitude.
enum class EngagedMode { kRoll, kPitch };
FlightVerdict CheckEngagedBelow(const FlightRecording& r, EngagedMode which, int mode, double belowFt);
// |altitude - PerfRecord cruise altitude| <= tolerance from this long after
// the T/C flown to the T/D flown; after a new cruise altitude, from this long
// after it is reached. On the way to a new level the aircraft never goes more
// than the tolerance farther from it than it has been; a level never reached
// fails, unless the MCP was set below it and the aircraft for the descent (the
// climb stops there and the FMC begins the descent at the T/D).
FlightVerdict CheckCruiseHold(const FlightRecording& r, double toleranceFt, uint64_t afterTcMs);
// The T/D flown lies within this many nm, along the path flown, of the T/D
// published 20 nm before it.
FlightVerdict CheckTdWithin(const FlightRecording& r, double nm);
// The T/D published 20 nm before it lies within this many nm of the track the
// aircraft went on to fly (on an offset, the offset path; after a direct-to,
// its leg): where it is drawn is on the way the aircraft flies to it.
FlightVerdict CheckTdOnTrack(const FlightRecording& r, double nm);
// |verticalDeviation| <= tolerance from this far along-track after the T/D
// flown until the closest approach of the fix, but for the frames PathExempt
// leaves out (a hold, DES NOW until the path is captured, just after a
// direct-to or offset).
FlightVerdict CheckDeviation(const FlightRecording& r, double toleranceFt, double afterTdNm, const std::string& fix);
// Each altitude-constrained leg up to the last one passed, at its closest
// approach (which must lie within approachNm): AT within atFt, ABOVE, BELOW and
// windows no more than wrongSideFt on the wrong side.
FlightVerdict CheckAltitudeConstraints(const FlightRecording& r, double atFt, double wrongSideFt, double approachNm);
// Each AT, AT OR BELOW and window constraint up to the last leg passed whose
// fix is reached short of the cruise level (a cap of the climb, not one the
// descent comes down to): from the closest approach of the cap before it (or
// the start), once the aircraft is under it, never more than wrongSideFt above
// it until its own closest approach (within approachNm).
FlightVerdict CheckClimbCaps(const FlightRecording& r, double wrongSideFt, double approachNm);
// The largest CAS while airborne below this altitude is at most maxKt.
FlightVerdict CheckCasBelow(const FlightRecording& r, double altitudeFt, double maxKt);
// At each speed-constrained leg up to the last one passed, at its closest
// approach (within approachNm): CAS <= the constraint + margin (a Mach
// constraint: Mach <= it + margin / 1000).
FlightVerdict CheckSpeedConstraints(const FlightRecording& r, double marginKt, double approachNm);
// The fix was reached (closest approach within approachNm) within this many
// minutes of the time predicted for it at the T/C.
FlightVerdict CheckEta(const FlightRecording& r, const std::string& fix, double toleranceMin, double approachNm);

}  // namespace sim
