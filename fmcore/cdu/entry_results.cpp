#include "fmcore/cdu/entry_results.h"

#include "fmcore/state/fmc_module_state.h"

void ApplyEntryResult(FmcModule& m, EntryResult result) {
  if (result.ChangesPage()) m.PageId = result.nextPage;
}

void ShowCduPage(FmcModule& m, int32_t page) { m.PageId = page; }
