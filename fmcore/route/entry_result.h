// What an entry handler of route/ or perf/ hands back to the CDU: whether it
// took the scratchpad's entry, the message to post, and the page to show next.
// The handler writes neither the scratchpad nor the page; the CDU applies the
// result as soon as the handler returns (ApplyEntryResult in
// fmcore/cdu/entry_results.h): the scratchpad through the message service
// first, then the page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/scratchpad_messages.h"

// What becomes of the entry (after a copy-down, when the result holds one).
enum class EntryTake : int8_t {
  kKept,                   // nothing taken: the scratchpad stays as it is
  kAccepted,               // the entry (or DELETE) taken: the scratchpad emptied
  kMessage,                // the message posted over the entry, which is put aside
  kAcceptedThenMessage,    // the entry taken (scratchpad emptied), then the
                           // message posted, with nothing put aside
  kMessageLeavingNothing,  // refused with nothing left to correct: the entry and
                           // the copy put aside go, the message shows
};

struct [[nodiscard]] EntryResult {
  static constexpr int32_t kSamePage = -1;
  static constexpr int32_t kNoMessage = -1;
  static constexpr size_t kScratchpadChars = 24;

  EntryTake take = EntryTake::kKept;
  int32_t message = kNoMessage;   // a ScratchpadMessage with kMessage and kMessageLeavingNothing
  int32_t nextPage = kSamePage;   // a CduPageId, or kSamePage to stay
  bool copiesDown = false;        // `copied` put into the scratchpad first
  char copied[kScratchpadChars + 1] = {};

  // Nothing taken, the page kept (an empty entry, a key that takes none).
  static constexpr EntryResult Stay() { return {}; }
  // The scratchpad as it is, page shown next.
  static constexpr EntryResult Show(CduPageId page) { return {EntryTake::kKept, kNoMessage, page}; }
  // The entry taken: the scratchpad emptied, then the page `next` names.
  static constexpr EntryResult Accepted(EntryResult next = Stay()) {
    return {EntryTake::kAccepted, kNoMessage, next.nextPage};
  }
  // The entry refused: message posted over it, the page kept.
  static constexpr EntryResult Refused(int32_t message) { return {EntryTake::kMessage, message}; }
  // An entry taken whose message the crew must read (TAKEOFF SPEEDS DELETED):
  // posted over it as a refusal's is.
  static constexpr EntryResult TakenWithMessage(int32_t message) { return {EntryTake::kMessage, message}; }
  // The entry taken, and a message the taking brought (a route file that
  // would not load, a text the key does not take): posted on the emptied scratchpad.
  static constexpr EntryResult AcceptedThenMessage(int32_t message) {
    return {EntryTake::kAcceptedThenMessage, message};
  }
  // Refused with nothing left to correct.
  static constexpr EntryResult RefusedLeavingNothing(int32_t message) {
    return {EntryTake::kMessageLeavingNothing, message};
  }
  // A field copied down into the empty scratchpad: at most `limit` characters
  // of it, never past its terminator or 24 characters.
  static EntryResult CopiedDown(const char* field, size_t limit) {
    EntryResult r;
    r.copiesDown = true;
    if (field != nullptr) std::memcpy(r.copied, field, strnlen(field, limit < kScratchpadChars ? limit : kScratchpadChars));
    return r;
  }

  constexpr bool Shows(CduPageId page) const { return nextPage == page; }
  constexpr bool ChangesPage() const { return nextPage != kSamePage; }
  constexpr bool Accepts() const { return take == EntryTake::kAccepted; }
  constexpr bool TakesNothing() const { return take == EntryTake::kKept && !copiesDown; }
  constexpr bool Refuses(int32_t id) const { return take == EntryTake::kMessage && message == id; }
  // This step, then a later one of the same entry: its copy-down, what it does
  // with the entry and the page it names, each where it has one. (The entry's
  // fate is one: a later step decides it only where this one left it.)
  constexpr EntryResult Then(const EntryResult& later) const {
    EntryResult r = *this;
    if (later.copiesDown) {
      r.copiesDown = true;
      for (size_t i = 0; i <= kScratchpadChars; ++i) r.copied[i] = later.copied[i];
    }
    if (later.take != EntryTake::kKept) {
      r.take = later.take;
      r.message = later.message;
    }
    if (later.ChangesPage()) r.nextPage = later.nextPage;
    return r;
  }
};

// A field copied down as printf writes it (at most 24 characters go down).
template <typename... Args>
EntryResult CopiedDownFormatted(const char* format, Args... args) {
  char text[32];
  std::snprintf(text, sizeof text, format, args...);
  return EntryResult::CopiedDown(text, std::strlen(text));
}
