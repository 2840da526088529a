// SAVE ROUTE: the item the crew picks, the name it enters and the save itself.
// Only a file that was written clears the name and the item, so a failed save
// leaves SAVE TO DISK on the page to try again.
#pragma once

#include <cstdint>

#include "fmcore/route/entry_result.h"
#include "fmcore/route/entry_scratchpad.h"

struct FmcModule;

// pendingSave values of the SAVE ROUTE items.
enum SaveItem : int32_t {
  SAVE_NONE = 0,
  SAVE_RTE1 = 1,
  SAVE_RTE2 = 2,
  SAVE_LEGS_AS_SID = 3,
  SAVE_LEGS_AS_ARRIVAL = 4,  // a STAR, or an approach when the route has a runway leg
  SAVE_SID_TRANSITION = 5,
  SAVE_STAR_TRANSITION = 6,
  SAVE_APPROACH_TRANSITION = 7,
  SAVE_SID_RUNWAY_LEGS = 8,
  SAVE_STAR_RUNWAY_LEGS = 9,
};

// 1 for a save name of 2 to 10 characters, each A-Z, 0-9 or '.', and never "..",
// which the file layer refuses.
int IsValidSaveName(const char* text);

// An item key on SAVE ROUTE sub-page saveRoutePage, row 1-4.
EntryResult OnSaveRouteKey(FmcModule& m, int32_t row);
// The name entry of the pending item (SAVE ROUTE 5L, and 6L of the pages the
// procedure items open).
EntryResult EnterSaveRouteName(const EntryScratchpad& sp, FmcModule& m);
// Carries out the pending route save.
EntryResult PerformRouteSave(FmcModule& m);
