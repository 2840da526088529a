// The scratchpad as an entry handler sees it: the text (char[25]), the copy a
// message puts aside, the length, and the state record. A handler only reads
// it, and its types say so: a write through any of them does not compile. What
// becomes of the entry (accepted, refused with a message, a field copied down)
// the handler returns as an EntryResult, which the CDU applies through the
// message service (state/scratchpad_messages.h); what a handler changes in the
// state record it is handed as a parameter of its own.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

struct FmcModule;
struct FmcStateRecord;

struct EntryScratchpad {
  const char* text;
  const char* saved;
  const int32_t* length;
  const FmcStateRecord* fmc;

  // The text within its 24 characters.
  std::string_view View() const;
  bool Empty() const { return View().empty(); }
  bool IsDelete() const { return View() == "DELETE"; }
};

namespace entry_scratchpad_detail {
template <typename Member>
inline constexpr bool kReadsOnly = std::is_pointer_v<Member> && std::is_const_v<std::remove_pointer_t<Member>>;
}
static_assert(entry_scratchpad_detail::kReadsOnly<decltype(EntryScratchpad::text)> &&
                  entry_scratchpad_detail::kReadsOnly<decltype(EntryScratchpad::saved)> &&
                  entry_scratchpad_detail::kReadsOnly<decltype(EntryScratchpad::length)> &&
                  entry_scratchpad_detail::kReadsOnly<decltype(EntryScratchpad::fmc)>,
              "an entry handler reads the scratchpad and the state record through EntryScratchpad, never writes them");

// The module's own scratchpad, as an entry handler sees it: the one way to
// make one.
EntryScratchpad ModuleScratchpad(const FmcModule& m);
