#include "fmcore/cdu/entry_results.h"

#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/scratchpad_messages.h"

void ApplyEntryToScratchpad(const EntryScratchpad& sp, const EntryResult& result) {
  if (result.copiesDown) PutScratchpadText(sp.text, sp.length, result.copied, EntryResult::kScratchpadChars);
  switch (result.take) {
    case EntryTake::kKept: break;
    case EntryTake::kAccepted: ClearScratchpad(sp.text, sp.length); break;
    case EntryTake::kMessage: ShowScratchpadMessage(result.message, sp.text, sp.saved, sp.fmc); break;
    case EntryTake::kAcceptedThenMessage:
      ClearScratchpad(sp.text, sp.length);
      ShowScratchpadMessage(result.message, sp.text, sp.saved, sp.fmc);
      break;
    case EntryTake::kMessageLeavingNothing:
      RefuseScratchpadEntry(result.message, sp.text, sp.saved, sp.length, sp.fmc);
      break;
  }
}

void ApplyEntryResult(FmcModule& m, const EntryResult& result) {
  ApplyEntryToScratchpad(ModuleScratchpad(m), result);
  if (result.ChangesPage()) m.PageId = result.nextPage;
}

void ShowCduPage(FmcModule& m, int32_t page) { m.PageId = page; }
