// TAKEOFF REF: flaps, V-speeds with the computed reference speeds, selected
// temperature, CG and trim, runway and position shift, TOGW (sub-page 1);
// acceleration height, wind, runway wind, limit weight, slope and condition and
// the reference OAT (sub-page 2).
#pragma once

struct FmcModule;
struct PageWriter;

void BuildTakeoffRefPage(const FmcModule& m, const PageWriter& w);
// row 1-6.
void OnTakeoffRefLineSelect(FmcModule& m, int row, bool right);
