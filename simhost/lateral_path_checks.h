// Checks of the lateral path of a recorded flight: an offset flown at its
// distance, a hold flown the pattern's way. The scenario commands
// "expect flight offset-abeam ..." and "expect flight hold-turns ..." call them.
#pragma once

#include "simhost/flight_expectations.h"
#include "simhost/flight_recorder.h"

namespace sim {

// Each leg passed abeam while an offset is flown lies within the tolerance of
// the offset's distance from the aircraft; fails when no leg was passed on one.
FlightVerdict CheckOffsetAbeam(const FlightRecording& r, double toleranceNm);

// While a hold is leg 1 the heading never turns against the pattern (right
// or left) by more than maxWrongWayDeg in one go (a leg's intercept); fails
// when no hold was flown. For holds flown without a teardrop or parallel entry
// (those turn against the pattern by design).
FlightVerdict CheckHoldTurns(const FlightRecording& r, bool rightTurns, double maxWrongWayDeg);

}  // namespace sim
