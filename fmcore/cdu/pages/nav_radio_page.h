// NAV RADIO: the two VOR receivers (frequency, tuning, station, radial) and the
// two PRESELECT texts.
#pragma once

struct FmcModule;
struct PageWriter;

void BuildNavRadioPage(const FmcModule& m, const PageWriter& w);
// row 1-6.
void OnNavRadioLineSelect(FmcModule& m, int row, bool right);
