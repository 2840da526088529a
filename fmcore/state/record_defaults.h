// The documented defaults of the FMC's records.
#pragma once

struct FmcStateRecord;
struct PerfRecord;
struct NavRadioRecord;
struct HoldPathRecord;

// The documented defaults of a zeroed record.
void SetFmcStateDefaults(FmcStateRecord& state);
void SetPerfDefaults(PerfRecord& perf);
// Points FmcStateRecord.navRadio and .holdPath at the module's own records (after
// every load and reset, since stored images carry stale pointer words).
void PointFmcStateAtModuleRecords(FmcStateRecord& state, NavRadioRecord& navRadio, HoldPathRecord& holdPath);
