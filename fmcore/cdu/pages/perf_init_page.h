// PERF INIT: weights, fuel, reserves, cost index, cruise altitude and step size.
#pragma once

struct FmcModule;
struct PageWriter;

void BuildPerfInitPage(const FmcModule& m, const PageWriter& w);
// row 1-6.
void OnPerfInitLineSelect(FmcModule& m, int row, bool right);
