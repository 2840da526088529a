// APPROACH REF: gross weight, the VREFs of flaps 20, 25 and 30, the selected
// flap and speed, and the runway of interest with its ILS.
#pragma once

struct FmcModule;
struct PageWriter;

void BuildApproachRefPage(const FmcModule& m, const PageWriter& w);
// row 1-6.
void OnApproachRefLineSelect(FmcModule& m, int row, bool right);
