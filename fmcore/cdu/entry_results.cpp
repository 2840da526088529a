/*
 * Carries the outcome of an entry into the scratchpad and then into the page shown. The scratchpad
 * part works on a ScratchpadLine alone; the module version builds that line from the module and
 * adds the page change.
 */
#include "fmcore/cdu/entry_results.h"

#include <optional>

#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/scratchpad_messages.h"

void ApplyEntryToScratchpad(const ScratchpadLine& line, const EntryResult& result) {
  // The copy comes before the switch, so a copied field stays only if the case below does not
  // clear the line.
  if (result.CopiesDown()) PutScratchpadText(line.scratchpad, line.length, result.Copied(), EntryResult::kScratchpadChars);
  const std::optional<ScratchpadMessage> message = result.Message();
  switch (result.Take()) {
    case EntryTake::kKept: break;
    case EntryTake::kAccepted: ClearScratchpad(line.scratchpad, line.length); break;
    // A taken entry's message is posted as a refusal's is: the crew must read it.
    case EntryTake::kRefused:
    case EntryTake::kTakenWithMessage:
      // A result of this kind must hold a message, since it is read here without a test.
      ShowScratchpadMessage(*message, line.scratchpad, line.savedScratchpad, line.fmc);
      break;
    case EntryTake::kAcceptedThenMessage:
      // Clearing after the message was shown would wipe it.
      ClearScratchpad(line.scratchpad, line.length);
      ShowScratchpadMessage(*message, line.scratchpad, line.savedScratchpad, line.fmc);
      break;
    case EntryTake::kRefusedLeavingNothing:
      RefuseScratchpadEntry(*message, line.scratchpad, line.savedScratchpad, line.length, line.fmc);
      break;
  }
}

void ApplyEntryResult(FmcModule& m, const EntryResult& result) {
  ApplyEntryToScratchpad(ScratchpadLineOf(m), result);
  if (const std::optional<CduPageId> page = result.NextPage()) m.PageId = *page;
}

void ShowCduPage(FmcModule& m, int32_t page) { m.PageId = page; }
