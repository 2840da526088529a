/*
 * Maps message ids to texts and moves text between the scratchpad and its saved copy. Posting ends
 * in ShowScratchpadMessage, which puts the typed text aside and sets messageShown;
 * WithdrawScratchpadMessage reverses that. Buffers are zeroed over their full size before at most
 * 24 characters are copied in, so the last byte stays as terminator.
 */
#include "fmcore/state/scratchpad_messages.h"

#include <cstring>

#include "common/fmc/fmc_state_record.h"
#include "fmcore/state/fmc_module_state.h"

const char* ScratchpadMessageText(int32_t id) {
  // The position in the table is the message id, so the order must match ScratchpadMessage; a text
  // inserted in the middle would shift those after it. Ids 32 to 49 lie in neither table and give
  // null.
  static const char* const kTexts[] = {
      "INVALID ENTRY", "NOT IN DATABASE", "INVALID DELETE", "ROUTE FULL", "DEP REQD. - RTE PAGE",
      "DEST REQD. - RTE PAGE", "ORIGIN AND DEST REQD", "LEGS REQD", "ORIGIN REQD. - RTE PAGE",
      "NO ACTIVE ROUTE", "NOT ON INTERCEPT HDG", "DISCONTINUITY", "END OF ROUTE",
      "TAKEOFF SPEEDS DELETED", "MANUALLY TUNED", "IRS POS/ORIGIN DISAGREE", "FUEL DISAGREE-PROG 2/2",
      "RESET MCP ALT", "RUNWAY N/A FOR SID", "IRS NAV ONLY", "KEY FUNCTION INOP", "ENTER IRS POSITION",
      "VERIFY POSITION", "UNABLE CRZ ALT", "UNABLE NEXT ALT", "DRAG REQUIRED", "DESCENT PATH DELETED",
      "INSUFFICIENT FUEL", "THRUST REQUIRED", "DEP RWY REQUIRED", "ARR RWY REQUIRED",
      "END OF OFFSET"};
  static const char* const kFileTexts[] = {"NO VALID PROCS", "PROBLEM WITH DB FILE", "ERROR LOADING DATA",
                                           "ERROR SAVING DATA"};
  constexpr int32_t kCount = sizeof kTexts / sizeof kTexts[0];
  if (id >= 0 && id < kCount) return kTexts[id];
  // For example, id 52 reads entry 52 - 50 = 2, ERROR LOADING DATA.
  if (id >= MSG_NO_VALID_PROCS && id <= MSG_ERROR_SAVING_DATA) return kFileTexts[id - MSG_NO_VALID_PROCS];
  return nullptr;
}

std::optional<ScratchpadMessage> ScratchpadMessageOf(int32_t id) {
  if (ScratchpadMessageText(id) == nullptr) return std::nullopt;
  return static_cast<ScratchpadMessage>(id);
}

void ShowScratchpadMessage(int32_t id, char* scratchpad, char* savedScratchpad, FmcStateRecord* fmc) {
  const char* text = ScratchpadMessageText(id);
  if (text == nullptr || scratchpad == nullptr || savedScratchpad == nullptr || fmc == nullptr) return;
  // This must come before the saving: a second message would otherwise overwrite the typed text
  // put aside with the text of the first message.
  if (fmc->messageShown) return;
  if (id == MSG_INVALID_DELETE || id == MSG_ROUTE_FULL || id == MSG_TAKEOFF_SPEEDS_DELETED) {
    std::memset(savedScratchpad, 0, SCRATCHPAD_SIZE);
  } else {
    // Bounded: a scratchpad restored from a file may lack its terminator.
    std::memset(savedScratchpad, 0, SCRATCHPAD_SIZE);
    std::memcpy(savedScratchpad, scratchpad, strnlen(scratchpad, SCRATCHPAD_SIZE - 1));
  }
  // Only now may the scratchpad be emptied, as its text has been copied above.
  std::memset(scratchpad, 0, SCRATCHPAD_SIZE);
  fmc->messageShown = 1;
  std::memcpy(scratchpad, text, strnlen(text, SCRATCHPAD_SIZE - 1));
  fmc->messageSubState = 0;
}

void PostScratchpadMessage(FmcModule& m, int32_t id) {
  ShowScratchpadMessage(id, m.Scratchpad, m.savedScratchpad, &m.fmcState);
}

ScratchpadLine ScratchpadLineOf(FmcModule& m) {
  return ScratchpadLine{m.Scratchpad, m.savedScratchpad, &m.scratchpadLength, &m.fmcState};
}

void PostScratchpadMessage(const ScratchpadLine& line, int32_t id) {
  ShowScratchpadMessage(id, line.scratchpad, line.savedScratchpad, line.fmc);
}

void ClearScratchpad(char* scratchpad, int32_t* length) {
  std::memset(scratchpad, 0, SCRATCHPAD_SIZE);
  if (length) *length = 0;
}

void PutScratchpadText(char* scratchpad, int32_t* length, const char* text, size_t limit) {
  constexpr size_t kChars = SCRATCHPAD_SIZE - 1;
  // A limit of 40 is cut to 24, while a limit of 5 takes at most five characters. The text must
  // not lie in the scratchpad itself, which is zeroed before the copy.
  const size_t n = strnlen(text, limit < kChars ? limit : kChars);
  std::memset(scratchpad, 0, SCRATCHPAD_SIZE);
  std::memcpy(scratchpad, text, n);
  if (length) *length = static_cast<int32_t>(n);
}

void RefuseScratchpadEntry(int32_t id, char* scratchpad, char* savedScratchpad, int32_t* length,
                           FmcStateRecord* fmc) {
  // Clearing first also sets the length to 0, which ShowScratchpadMessage leaves as it was.
  ClearScratchpad(scratchpad, length);
  ShowScratchpadMessage(id, scratchpad, savedScratchpad, fmc);
  // When a message was already showing, the call above returns early and the copy still holds the
  // text typed before it.
  std::memset(savedScratchpad, 0, SCRATCHPAD_SIZE);
}

void ResetScratchpad(FmcModule& m) {
  ClearScratchpad(m.Scratchpad, &m.scratchpadLength);
  std::memset(m.savedScratchpad, 0, SCRATCHPAD_SIZE);
}

void WithdrawScratchpadMessage(FmcModule& m, int32_t id) { WithdrawScratchpadMessage(ScratchpadLineOf(m), id); }

void WithdrawScratchpadMessage(const ScratchpadLine& line, int32_t id) {
  if (line.fmc->messageShown != 1) return;
  const char* text = ScratchpadMessageText(id);
  // The flag alone does not tell which message is showing, so the scratchpad is compared with the
  // text of this id.
  if (text == nullptr || std::strncmp(line.scratchpad, text, SCRATCHPAD_SIZE) != 0) return;
  line.fmc->messageShown = 0;
  // The length is counted afresh from the restored text.
  PutScratchpadText(line.scratchpad, line.length, line.savedScratchpad, SCRATCHPAD_SIZE - 1);
}
