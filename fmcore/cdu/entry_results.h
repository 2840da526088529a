// The one step that turns what an entry handler of route/ or perf/ handed back
// into the scratchpad and the page shown: only the CDU changes the page, and
// the scratchpad is written through the message service.
#pragma once

#include <cstdint>

#include "fmcore/route/entry_result.h"
#include "fmcore/state/scratchpad_messages.h"

struct FmcModule;

// The scratchpad the entry was typed into, as the result says: emptied on an
// accepted entry, the message posted over a refused one, a field copied down;
// a result that takes nothing leaves it.
void ApplyEntryToScratchpad(const ScratchpadLine& line, const EntryResult& result);

// The module's scratchpad as the result says, then the page it names (a result
// that names none leaves the page).
void ApplyEntryResult(FmcModule& m, const EntryResult& result);

// Shows page id (a CduPageId; for the module's own page changes: the reset,
// power back after a loss, the engines stopped at the gate, the alternates gone
// with the route).
void ShowCduPage(FmcModule& m, int32_t page);
