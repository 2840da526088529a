// The N1 limit of each thrust reference mode, on the inputs of the last thrust
// tick, and the records the limits read.
#pragma once

#include "acsys/thrust/thrust_state.h"
#include "common/systems/systems_record.h"

struct PerfRecord;
struct SystemsBlock;

namespace acsys {

inline constexpr int32_t kNoAssumedTemperature = 2000;

// The FMC's published performance record, or null.
PerfRecord* PublishedPerf(const SystemsBlock& block);

// Anti-ice and bleed flags from their records; a record not bound leaves its
// flags as they were.
void ReadLimitFlags(const SystemsBlock& block, LimitFlags* flags);

// The N1 limit of a reference mode (1 takeoff, or the assumed-temperature N1 while
// one is entered; 2 go-around; 3 climb with the derate; 4 continuous; 5 cruise).
double ReferenceN1Limit(const ThrustContext& c, int32_t reference);

}  // namespace acsys
