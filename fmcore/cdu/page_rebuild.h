// Builds the current page afresh into the screen buffer: the cells cleared, the
// keyboard-entry mark, the page's builder, then the scratchpad line.
#pragma once

struct FmcModule;

void RebuildCduPage(FmcModule& m);
