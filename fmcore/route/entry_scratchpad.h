// The scratchpad as an entry handler sees it: the text (char[25]), the copy a
// message puts aside, the length, and the state record whose messageShown the
// messages set. A handler only reads it; what becomes of it (accepted, refused
// with a message, a field copied down) the handler returns as an EntryResult,
// which the CDU applies through the message service (state/scratchpad_messages.h).
#pragma once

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
};

// The module's own scratchpad, as an entry handler sees it.
EntryScratchpad ModuleScratchpad(FmcModule& m);
