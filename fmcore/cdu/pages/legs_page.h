// LEGS: the route shown (RTE 1 or 2) five legs to a sub-page, with course,
// distance, name and speed/altitude of each leg, its discontinuities and holds,
// and the prompts the route's state offers.
#pragma once

struct FmcModule;
struct PageWriter;

void BuildLegsPage(const FmcModule& m, const PageWriter& w);
// row 1-6.
void OnLegsLineSelect(FmcModule& m, int row, bool right);
