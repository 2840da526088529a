// The APU: a start curve by progress while selected on or to start, cooling and
// run-down while off.
#pragma once

#include "acsys/engines/services_state.h"

struct ApuRecord;
struct SystemsRecord;

namespace acsys {

inline constexpr double kApuCurveEnd = 80.0;

// N (percent) and EGT (deg C) at a start progress. egt holds the present EGT on
// entry: the first rows cool from it toward T2. Progress 0 or below changes nothing.
void ApuStartCurve(double progress, double inletTemperature, float* n, float* egt);

// One tick of the APU; publishes its N1 and EGT.
void StepApu(const ApuRecord& apu, double inletTemperature, ServicesState* state,
             SystemsRecord* systems);

}  // namespace acsys
