// REF NAV DATA: a fixed page of the headings of a navigation data query (ident,
// latitude, longitude) and the way back to the index. It reads no record and
// takes nothing from the scratchpad.
#pragma once

struct FmcModule;
struct PageWriter;

void BuildRefNavDataPage(const FmcModule& m, const PageWriter& w);

// 6L returns to INIT/REF INDEX; every other key does nothing.
void OnRefNavDataLineSelect(FmcModule& m, int row, bool right);
