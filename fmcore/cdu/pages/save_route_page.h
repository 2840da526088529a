// SAVE ROUTE: three sub-pages of items; RTE 1 and RTE 2 are saved as company
// routes from here under the name entered on 5L, and the active route's legs as
// a SID, STAR or approach; the other procedure items open their own pages.
#pragma once

struct FmcModule;
struct PageWriter;

void BuildSaveRoutePage(const FmcModule& m, const PageWriter& w);
// row 1-6.
void OnSaveRouteLineSelect(FmcModule& m, int row, bool right);
