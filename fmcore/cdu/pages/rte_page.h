// RTE page 1: origin, destination, runway, flight number, company route, route
// copy, activation and offset of the route FmcStateRecord.rteRouteShown names.
#pragma once

struct FmcModule;
struct PageWriter;

void BuildRtePage(const FmcModule& m, const PageWriter& w);
// row 1-6.
void OnRteLineSelect(FmcModule& m, int row, bool right);
