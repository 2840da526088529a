// MENU: the FMC itself, SAVE ROUTE and DELETE PROCEDURE. None of its keys takes
// the scratchpad, so they work while a message shows.
#pragma once

struct FmcModule;
struct PageWriter;

void BuildMenuPage(const FmcModule& m, const PageWriter& w);
// row 1-6.
void OnMenuLineSelect(FmcModule& m, int row, bool right);
