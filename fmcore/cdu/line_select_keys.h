// The twelve line-select keys: each runs what the current page offers on its
// line. While a scratchpad message shows, a page's keys act only on the lines
// its rules name (keysUnderMessage: the index pages all, SAVE ROUTE 1L-2R);
// 6L and 6R have no common guard.
#pragma once

struct FmcModule;

// row 1-6.
void RunLineSelectKey(FmcModule& m, int row, bool right);
