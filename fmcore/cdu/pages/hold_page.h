// HOLD: one hold of RTE 1 or RTE 2 with its fix, quadrant and radial, inbound
// course and turn, EFC time, leg time or distance and the exit prompt.
#pragma once

struct FmcModule;
struct PageWriter;

// Before each build: a route left without holds goes back to LEGS, and a hold
// number beyond the route's holds starts again at the first.
void LoadHoldPage(FmcModule& m);
void BuildHoldPage(const FmcModule& m, const PageWriter& w);
// row 1-6.
void OnHoldLineSelect(FmcModule& m, int row, bool right);
