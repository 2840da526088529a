// The CDU's pages: one row per page in PageId order with the page's builder and
// its line key handler, beside the page's rules in fmcore/cdu/cdu_page_rules.h
// (the two tables agree row for row, checked when this compiles). A page not
// built yet has a null builder (it shows blank) and a null handler (its keys do
// nothing); a new page fills its row.
#pragma once

#include <cstdint>

#include "fmcore/cdu/cdu_page_rules.h"

struct FmcModule;
struct PageWriter;

// Writes the page from what the module holds; reads nothing else.
using PageBuilder = void (*)(const FmcModule& m, const PageWriter& w);
// One page's handler of its line-select keys; row 1-6.
using LineSelectHandler = void (*)(FmcModule& m, int row, bool right);
// What a page loads before it is built (lists it shows and keeps until left).
using PageLoader = void (*)(FmcModule& m);

struct CduPage {
  CduPageId id;
  PageBuilder build;
  LineSelectHandler onLineSelect;
  const CduPageRules& rules;
  PageLoader load = nullptr;
};

// The row of a page; a number outside 0-30 gets the blank page's.
const CduPage& CduPageFor(int32_t pageId);
