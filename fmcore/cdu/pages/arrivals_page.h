// ARRIVALS: the STARs of one airport on the left, its approaches and runways on
// the right, for RTE 1, RTE 2 or, read only, another airport; a chosen STAR's or
// approach's transitions take its column's place, a bare runway offers RWY EXT.
#pragma once

struct FmcModule;
struct PageWriter;

void BuildArrivalsPage(const FmcModule& m, const PageWriter& w);
// row 1-6.
void OnArrivalsLineSelect(FmcModule& m, int row, bool right);
