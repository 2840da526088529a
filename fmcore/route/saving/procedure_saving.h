// Saving the active route's legs into the airport's procedure file through the
// procedures library's GetXMLWrite: as a SID, a STAR or approach, a transition
// of one, or a SID's or STAR's legs for the route's runway. A save the library
// refuses says so and keeps the name and the item to try again.
#pragma once

#include <cstdint>

#include "common/procedures/proclib_interface.h"
#include "fmcore/route/entry_result.h"
#include "fmcore/route/entry_scratchpad.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/routes_of_state.h"

enum class ProcedureSaveResult {
  kNotSaved,  // no library or no save entry: nothing written, nothing cleared, no message
  kSaved,     // both calls written; the names and the item are cleared
  kRefused,   // PROBLEM WITH DB FILE to post; the names and the item stay
};

// What a save came to, and what the CDU makes of the key.
struct ProcedureSave {
  ProcedureSaveResult outcome;
  EntryResult entry;
};

// The route items 3-9 work on: RTE 1 while RTE 1 is active, else RTE 2.
const RouteRecord& ActiveSaveRoute(const RouteSlots& routes, const FmcStateRecord& s);

// An item key for items 3-9 (SAVE ROUTE sub-page and row as item number): its
// checks, then the item pending and, for most, its list loaded and the page of
// its choices to show.
EntryResult OnProcedureSaveKey(FmcModule& m, int32_t item);

// Carries out pending items 3-9 with the runway choice list (null: "All").
ProcedureSave PerformProcedureSave(FmcModule& m, ProcedureListNode* runwayChoices);

// SAVE TRANS row 1-5: the procedure whose transition or runway legs are saved.
EntryResult SelectSaveTransItem(FmcModule& m, int32_t row);
