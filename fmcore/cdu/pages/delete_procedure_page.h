// DELETE PROCEDURE: a menu where the airport is entered and the kind chosen, and
// the list of that kind's procedures where one is selected and deleted.
#pragma once

struct FmcModule;
struct PageWriter;

void BuildDeleteProcedurePage(const FmcModule& m, const PageWriter& w);
// row 1-6.
void OnDeleteProcedureLineSelect(FmcModule& m, int row, bool right);
