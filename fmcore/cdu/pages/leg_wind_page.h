// LEGS WIND: the forecast winds at the route's wind altitudes and the ALT/OAT of
// one leg of the flown route, chosen on RTE DATA; NEXT/PREV PAGE step the leg.
#pragma once

struct FmcModule;
struct PageWriter;

// A leg shown without wind entries has no ALT/OAT altitude either.
void LoadLegWindPage(FmcModule& m);
void BuildLegWindPage(const FmcModule& m, const PageWriter& w);
// row 1-6.
void OnLegWindLineSelect(FmcModule& m, int row, bool right);
