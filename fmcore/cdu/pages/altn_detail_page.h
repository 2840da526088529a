// ALTN detail: one alternate's route choice (direct, offset, via a waypoint), the
// cruise altitude and speed common to all four, its wind, ALT/OAT and predicted
// arrival, with DIVERT NOW and the ERASE of a pending divert.
#pragma once

struct FmcModule;
struct PageWriter;

void BuildAltnDetailPage(const FmcModule& m, const PageWriter& w);
// row 1-6.
void OnAltnDetailLineSelect(FmcModule& m, int row, bool right);
