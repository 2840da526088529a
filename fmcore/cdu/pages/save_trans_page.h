// SAVE TRANS: the SIDs, STARs or approaches of the active route's airport, from
// which the crew picks the procedure whose transition or runway legs are saved.
#pragma once

struct FmcModule;
struct PageWriter;

void BuildSaveTransPage(const FmcModule& m, const PageWriter& w);
// row 1-6.
void OnSaveTransLineSelect(FmcModule& m, int row, bool right);
