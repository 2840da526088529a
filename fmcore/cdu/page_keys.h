// The keys that choose pages rather than lines: NEXT PAGE and PREV PAGE step
// through a page's sub-pages (wrapping), INIT REF opens the page most likely
// needed next, DEP ARR the departures or arrivals of the flown route's airports.
#pragma once

#include <cstdint>

struct FmcModule;

void OnNextPageKey(FmcModule& m);
void OnPrevPageKey(FmcModule& m);
// The page to show; the dispatcher stores it.
int32_t OnInitRefKey(FmcModule& m);
void OnDepArrKey(FmcModule& m);
// What DEP ARR opens: 0 for the DEP/ARR INDEX page, else the code it passes on
// (1/4 departures of RTE 1/RTE 2's origin, 2/5 arrivals of its origin, 3/6
// arrivals of its destination).
int32_t ChooseDepArrCode(FmcModule& m);

// Sub-pages for k items at p per page: the quotient, rounded up unless its
// fraction is below 0.1 (then cut, plus one kept for the end of a route when
// keepEndPage is set).
int32_t SubPageCount(int32_t items, int32_t perPage, bool keepEndPage);
