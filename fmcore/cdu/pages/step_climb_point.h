// The next step climb as VNAV CRZ and PROGRESS show it: the step altitude and,
// with a performance model and a speed, the distance and clock time of the
// point where the aircraft is light enough to climb one step.
#pragma once

#include <cstdint>

#include "common/fmc/perf_record.h"

struct FmcModule;

enum class StepVerdict { kNoValue, kNone, kNow, kAt };

struct StepClimbPoint {
  int32_t altitude = 0;  // ft: the cruise altitude plus one step
  StepVerdict verdict = StepVerdict::kNoValue;
  double distance = 0;  // nm, for kAt
  double time = 0;      // clock hours, for kAt
};

// r is the record shown (cruise speed and altitude, top of climb); the step size,
// weights and destination distance are the active record's. In the climb the
// point lies beyond the top of climb; in the cruise it is flown at the ground
// speed from now.
StepClimbPoint FindStepClimbPoint(const FmcModule& m, const PerfRecord& r);
