// IDENT: the aircraft model and engines, the navigation data, operational
// program and company data texts; 6L back to the index, 6R to POS INIT.
#pragma once

struct FmcModule;
struct PageWriter;

void BuildIdentPage(const FmcModule& m, const PageWriter& w);
// row 1-6.
void OnIdentLineSelect(FmcModule& m, int row, bool right);
