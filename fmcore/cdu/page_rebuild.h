// Builds the current page afresh into the screen buffer: the cells cleared, the
// keyboard-entry mark, the page's builder, then the scratchpad line.
#pragma once

#include <cstdint>

using PageBuilder = void (*)();

void RebuildCduPage();
// The builder of a page; null for the blank page, a page not built yet and any
// number outside 0-30.
PageBuilder PageBuilderFor(int32_t pageId);
