// SdkExportRecord (slot 28): the flight deck snapshot for the systems module's
// SDK clients, written every 100 ms. acsys reads none of it back.
#pragma once

struct AirDataRecord;
struct PerformanceModel;
struct SystemsBlock;

namespace acsys {

// Skipped while slot 28 is unbound; fields whose FMC record is missing keep
// their values, as do the route fields while no route is active.
void FillSdkExport(const SystemsBlock& block, const PerformanceModel& model, const AirDataRecord& air);

}  // namespace acsys
