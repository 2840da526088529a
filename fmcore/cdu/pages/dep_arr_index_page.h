// DEP/ARR INDEX: the departures and arrivals of the two routes' airports and of
// any airport typed into the scratchpad.
#pragma once

struct FmcModule;
struct PageWriter;

void BuildDepArrIndexPage(const FmcModule& m, const PageWriter& w);
// row 1-6.
void OnDepArrIndexLineSelect(FmcModule& m, int row, bool right);
