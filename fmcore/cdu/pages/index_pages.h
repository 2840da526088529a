// The three pages that lead to the others: INIT/REF INDEX, IDENT and MENU. None
// of their keys takes the scratchpad, so they work while a message shows.
#pragma once

void BuildInitRefIndexPage();
void BuildIdentPage();
void BuildMenuPage();

void OnInitRefIndexLineSelect(int row, bool right);
void OnIdentLineSelect(int row, bool right);
void OnMenuLineSelect(int row, bool right);
