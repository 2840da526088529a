// DELETE PROCEDURE: the airport entry and the list keys that select and delete
// one SID, STAR or approach of the airport held in rte1SaveName.
#pragma once

#include <cstdint>

#include "fmcore/route/entry_result.h"
#include "fmcore/route/entry_scratchpad.h"

struct FmcModule;

// 1L on the page's menu.
EntryResult EnterDeleteProcAirport(const EntryScratchpad& sp, FmcModule& m);

// The list keys: code 1-5 a row of the sub-page, 0 deletes the selected entry,
// -1 cancels the selection.
EntryResult DeleteProcedureFromFile(FmcModule& m, int32_t code);
