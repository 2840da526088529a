// The captain's and first officer's clocks: elapsed time and chronograph, kept in
// SystemsRecord in hours of simulator time.
#pragma once

#include "acsys/engines/sim_readings.h"

struct ClockBlock;
struct SystemsRecord;

namespace acsys {

// Simulator time in hours: day x 24 + hour + minute / 60 + second / 3600.
double ClockHoursNow(const SimReadings& r);

// One tick of both clocks. On the first call with now past 13 h in the module's
// life, times already on the clocks keep their values (their starts move).
void UpdateClocks(double now, bool* restored, SystemsRecord* systems);

// The chronograph button: reset -> running -> held -> reset.
void PressChronograph(ClockBlock* block, double now);

enum ElapsedTimeOperation { kElapsedHold = 0, kElapsedRun = 1, kElapsedReset = 2 };
void SetElapsedTime(ClockBlock* block, double now, int operation);

}  // namespace acsys
