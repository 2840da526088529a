/*
 * Edits the CDU scratchpad in place, keeping the text buffer and its stored length in step. The
 * edits that append, replace or delete one character take their position from SaneLength, which
 * falls back to the text itself when the stored length is out of range. While a message shows,
 * typed characters are refused and the two clear edits go through EndScratchpadMessage, which
 * brings back the text in savedScratchpad.
 */
#include "fmcore/cdu/scratchpad_edit.h"

#include <cstring>

#include "common/fmc/fmc_state_record.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

// A length outside 0..24 cannot have come from the keys; the text decides.
int32_t SaneLength(const FmcModule& m) {
  const int32_t textLength = ScratchpadTextLength(m.Scratchpad);
  if (m.scratchpadLength < 0 || m.scratchpadLength > SCRATCHPAD_MAX_CHARS) return textLength;
  return m.scratchpadLength;
}

void Terminate(FmcModule& m) { m.Scratchpad[SCRATCHPAD_SIZE - 1] = 0; }

}  // namespace

int32_t ScratchpadTextLength(const char* text) {
  return static_cast<int32_t>(strnlen(text, SCRATCHPAD_MAX_CHARS));
}

void ClearScratchpadMarkers(FmcStateRecord& fmc) {
  fmc.copiedLegFromRte1 = 0;
  fmc.copiedLegFromRte2 = 0;
  fmc.holdAtFixEntered = 0;
}

void AppendScratchpadChar(FmcModule& m, char c) {
  if (m.fmcState.messageShown) return;
  const int32_t length = SaneLength(m);
  // At length 23 the character goes to index 23 and the zero to index 24, the last byte; at 24
  // there is no room for both.
  if (length > SCRATCHPAD_MAX_CHARS - 1) return;
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  m.Scratchpad[length] = c;
  m.Scratchpad[length + 1] = 0;
  m.scratchpadLength = length + 1;
  ClearScratchpadMarkers(m.fmcState);
  Terminate(m);
}

void ReplaceLastScratchpadChar(FmcModule& m, char c) {
  if (m.fmcState.messageShown) return;
  const int32_t length = SaneLength(m);
  if (length < 1) return;
  m.Scratchpad[length - 1] = c;
  m.scratchpadLength = length;
  ClearScratchpadMarkers(m.fmcState);
  Terminate(m);
}

void EndScratchpadMessage(FmcModule& m) {
  m.fmcState.messageShown = 0;
  std::memset(m.Scratchpad, 0, SCRATCHPAD_SIZE);
  // The buffer is zeroed first and at most 24 characters are copied, so the text stays terminated
  // even if the saved one fills its field.
  std::memcpy(m.Scratchpad, m.savedScratchpad, strnlen(m.savedScratchpad, SCRATCHPAD_MAX_CHARS));
  m.scratchpadLength = ScratchpadTextLength(m.Scratchpad);
}

void ClearScratchpadChar(FmcModule& m) {
  if (m.fmcState.messageShown == 1) {
    EndScratchpadMessage(m);
    return;
  }
  const int32_t length = SaneLength(m);
  if (length < 1) return;
  m.Scratchpad[length - 1] = 0;
  m.scratchpadLength = length - 1;
  ClearScratchpadMarkers(m.fmcState);
  Terminate(m);
}

void ClearWholeScratchpad(FmcModule& m) {
  std::memset(m.Scratchpad, 0, SCRATCHPAD_SIZE);
  // This path returns before the markers are cleared, so a waiting LEGS copy or hold entry
  // outlives the message.
  if (m.fmcState.messageShown == 1) {
    EndScratchpadMessage(m);
    return;
  }
  m.scratchpadLength = 0;
  ClearScratchpadMarkers(m.fmcState);
}

void PutDeleteInScratchpad(FmcModule& m) {
  if (m.Scratchpad[0] != 0) return;
  std::memset(m.Scratchpad, 0, SCRATCHPAD_SIZE);
  std::memcpy(m.Scratchpad, "DELETE", 6);
  m.scratchpadLength = 6;
}

void PasteIntoScratchpad(FmcModule& m, const char* clipboardText) {
  if (clipboardText == nullptr) return;
  char pasted[SCRATCHPAD_SIZE] = {};
  int32_t n = 0;
  for (const char* p = clipboardText; *p != 0 && *p != '\r' && *p != '\n' && n < SCRATCHPAD_PASTE_CHARS; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    // The unsigned byte matters: as a signed char, codes from 0x80 up would be negative and fail
    // the first test. Bytes left out do not count towards the 23.
    if (byte < 0x20 || (byte >= 0x7D && byte <= 0x7F)) continue;
    pasted[n++] = static_cast<char>(byte);
  }
  std::memcpy(m.Scratchpad, pasted, SCRATCHPAD_SIZE);
  m.scratchpadLength = n;
}
