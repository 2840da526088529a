#include "fmcore/cdu/entry_results.h"

#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/scratchpad_messages.h"

void ApplyEntryToScratchpad(const ScratchpadLine& line, const EntryResult& result) {
  if (result.copiesDown) PutScratchpadText(line.scratchpad, line.length, result.copied, EntryResult::kScratchpadChars);
  switch (result.take) {
    case EntryTake::kKept: break;
    case EntryTake::kAccepted: ClearScratchpad(line.scratchpad, line.length); break;
    case EntryTake::kMessage:
      ShowScratchpadMessage(result.message, line.scratchpad, line.savedScratchpad, line.fmc);
      break;
    case EntryTake::kAcceptedThenMessage:
      ClearScratchpad(line.scratchpad, line.length);
      ShowScratchpadMessage(result.message, line.scratchpad, line.savedScratchpad, line.fmc);
      break;
    case EntryTake::kMessageLeavingNothing:
      RefuseScratchpadEntry(result.message, line.scratchpad, line.savedScratchpad, line.length, line.fmc);
      break;
  }
}

void ApplyEntryResult(FmcModule& m, const EntryResult& result) {
  ApplyEntryToScratchpad(ScratchpadLineOf(m), result);
  if (result.ChangesPage()) m.PageId = result.nextPage;
}

void ShowCduPage(FmcModule& m, int32_t page) { m.PageId = page; }
