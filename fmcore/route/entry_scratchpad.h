// The scratchpad as an entry handler sees it: the text (char[25]), the copy a
// message puts aside, the length, and the state record whose messageShown the
// messages set. Accepting empties all 24 characters; refusing posts a message.
// Every write goes through the message service (state/scratchpad_messages.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

struct FmcModule;
struct FmcStateRecord;

struct EntryScratchpad {
  char* text;
  char* saved;
  int32_t* length;
  FmcStateRecord* fmc;

  // The text within its 24 characters.
  std::string_view View() const;
  bool Empty() const { return View().empty(); }
  bool IsDelete() const { return View() == "DELETE"; }
  // Accepted entry or DELETE: all 24 characters zeroed, length 0.
  void Accept() const;
  // Refused: the message id through ShowScratchpadMessage.
  void Refuse(int32_t messageId) const;
  // Refused with nothing left to correct: the entry and the copy put aside go.
  void RefuseLeavingNothing(int32_t messageId) const;
  // Copy-down of a field: at most `limit` characters of it (and never past its
  // terminator or 24 characters), with the length set to match.
  void CopyDown(const char* field, size_t limit) const;
};

// The module's own scratchpad, as an entry handler sees it.
EntryScratchpad ModuleScratchpad(FmcModule& m);
