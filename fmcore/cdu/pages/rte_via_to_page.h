// The RTE pages after the first: the shown route as VIA/TO rows, five to a
// sub-page (rtePage), with the dashed row below the last taking new entries.
#pragma once

struct FmcModule;
struct PageWriter;

void BuildRteViaToPage(const FmcModule& m, const PageWriter& w);
// row 1-6.
void OnRteViaToLineSelect(FmcModule& m, int row, bool right);
