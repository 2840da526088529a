// INIT/REF INDEX: the way to the initialisation and reference pages. None of its
// keys takes the scratchpad, so they work while a message shows.
#pragma once

struct FmcModule;
struct PageWriter;

void BuildInitRefIndexPage(const FmcModule& m, const PageWriter& w);
// row 1-6.
void OnInitRefIndexLineSelect(FmcModule& m, int row, bool right);
