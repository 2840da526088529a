// The scratchpad's edits as the CDU keys make them. The text is char[25] (24
// characters at most); every edit keeps the length within 0..24 and the last byte
// zero, whatever a restored state file left there.
#pragma once

#include <cstdint>

struct FmcModule;
struct FmcStateRecord;

inline constexpr int32_t SCRATCHPAD_MAX_CHARS = 24;
inline constexpr int32_t SCRATCHPAD_PASTE_CHARS = 23;

// A key edit cancels a waiting LEGS copy or HOLD AT entry.
void ClearScratchpadMarkers(FmcStateRecord& fmc);

// The character rule: nothing while a message shows; otherwise appends c (letters
// upper case) while the length is at most 23.
void AppendScratchpadChar(FmcModule& m, char c);
// The "+" key: turns the last character into "+"; nothing on an empty scratchpad.
void ReplaceLastScratchpadChar(FmcModule& m, char c);
// CLR: ends a shown message, else deletes the last character.
void ClearScratchpadChar(FmcModule& m);
// CLR held: the whole scratchpad zeroed; a shown message ends (its saved text back).
void ClearWholeScratchpad(FmcModule& m);
// DEL: "DELETE" into an empty scratchpad; a shown message counts as text.
void PutDeleteInScratchpad(FmcModule& m);
// Message shown: the saved text comes back with its length.
void EndScratchpadMessage(FmcModule& m);
// Ctrl+V: the first 23 characters of the clipboard's first line replace the
// scratchpad, even while a message shows. Control bytes and the box-prompt codes
// 0x7D-0x7F are left out; letter case is kept.
void PasteIntoScratchpad(FmcModule& m, const char* clipboardText);

// Length of the scratchpad text within its buffer.
int32_t ScratchpadTextLength(const char* text);
