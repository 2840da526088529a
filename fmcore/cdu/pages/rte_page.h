// RTE page 1: origin, destination, runway, flight number, company route, route
// copy, activation and offset of the route FmcStateRecord.rteRouteShown names.
#pragma once

struct FmcModule;
struct PageWriter;
struct RouteRecord;

void BuildRtePage(const FmcModule& m, const PageWriter& w);
// row 1-6.
void OnRteLineSelect(FmcModule& m, int row, bool right);
// 6L and 6R, the same on every RTE page: ERASE or the other route; PERF INIT,
// OFFSET or ACTIVATE.
void OnRteBottomKey(FmcModule& m, bool right);
// "OFFSET " over the route's offset, rows 11 and 12 on the right.
void PutOffsetPrompt(const PageWriter& w, const RouteRecord& route);
