// The one step that turns what an entry handler of route/ or perf/ handed back
// into the page shown: only the CDU changes the page.
#pragma once

#include <cstdint>

#include "fmcore/route/entry_result.h"

struct FmcModule;

// Shows the page the result names; a result that names none leaves the page.
void ApplyEntryResult(FmcModule& m, EntryResult result);

// Shows page id (a CduPageId; for the module's own page changes: the reset,
// power back after a loss, the engines stopped at the gate, the alternates gone
// with the route).
void ShowCduPage(FmcModule& m, int32_t page);
