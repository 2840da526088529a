// RTE DATA: the flown route's legs five to a sub-page as on LEGS, with the
// predicted time and fuel at each waypoint and whether winds were entered there.
#pragma once

struct FmcModule;
struct PageWriter;

void BuildRteDataPage(const FmcModule& m, const PageWriter& w);
// row 1-6.
void OnRteDataLineSelect(FmcModule& m, int row, bool right);
