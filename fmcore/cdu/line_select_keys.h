// The twelve line-select keys: each runs what the current page offers on its
// line. While a scratchpad message shows, keys 1-5 act only on the index pages
// (and 1L-2R on SAVE ROUTE); 6L and 6R have no common guard.
#pragma once

#include <cstdint>

// One page's handler of its line-select keys; row 1-6.
using LineSelectHandler = void (*)(int row, bool right);

// row 1-6.
void RunLineSelectKey(int row, bool right);
// The handler of a page, null for a page where no key acts.
LineSelectHandler LineSelectHandlerFor(int32_t pageId);

void OnLineSelectKey1L();
void OnLineSelectKey1R();
void OnLineSelectKey2L();
void OnLineSelectKey2R();
void OnLineSelectKey3L();
void OnLineSelectKey3R();
void OnLineSelectKey4L();
void OnLineSelectKey4R();
void OnLineSelectKey5L();
void OnLineSelectKey5R();
void OnLineSelectKey6L();
void OnLineSelectKey6R();
