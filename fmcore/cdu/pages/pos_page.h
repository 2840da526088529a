// POS INIT (last position, reference airport, GMT, IRS heading and position
// entries), POS REF (FMC, IRS and radio positions, the tuned stations) and the
// positions of the three IRS, as sub-pages 1 to 3.
#pragma once

struct FmcModule;
struct PageWriter;

void BuildPosPage(const FmcModule& m, const PageWriter& w);
// row 1-6.
void OnPosLineSelect(FmcModule& m, int row, bool right);
