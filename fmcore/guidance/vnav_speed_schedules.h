// The VNAV speed schedules of the ACT performance record.
#pragma once

struct PerfRecord;

// The ECON climb, cruise and descent speeds and the maximum-angle speed of the
// ACT performance record, refreshed every tick from weight and cost index.
void UpdateVnavSpeedSchedules(PerfRecord& p);
