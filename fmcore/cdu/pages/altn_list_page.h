// ALTN list: the four alternates with their predicted arrival and fuel, the
// selection marker, the two inhibited airports and DIVERT NOW.
#pragma once

struct FmcModule;
struct PageWriter;

void BuildAltnListPage(const FmcModule& m, const PageWriter& w);
// row 1-6.
void OnAltnListLineSelect(FmcModule& m, int row, bool right);
