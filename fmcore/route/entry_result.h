// What an entry handler of route/ or perf/ hands back to the CDU: whether it
// took the scratchpad's entry, the message to post, and the page to show next.
// The handler writes neither the scratchpad nor the page; the CDU applies the
// result as soon as the handler returns (ApplyEntryResult in
// fmcore/cdu/entry_results.h): the scratchpad through the message service
// first, then the page.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/scratchpad_messages.h"

// What becomes of the entry (after a copy-down, when the result holds one).
// Each named constructor of EntryResult makes one of them; the ones with a
// message carry it, the others none.
enum class EntryTake : int8_t {
  kKept,                   // nothing taken: the scratchpad stays as it is
  kAccepted,               // the entry (or DELETE) taken: the scratchpad emptied
  kRefused,                // the message posted over the entry, which is put aside
  kTakenWithMessage,       // the entry taken, its message posted over it as a
                           // refusal's is (the crew must read it)
  kAcceptedThenMessage,    // the entry taken (scratchpad emptied), then the
                           // message posted, with nothing put aside
  kRefusedLeavingNothing,  // refused with nothing left to correct: the entry and
                           // the copy put aside go, the message shows
};

class [[nodiscard]] EntryResult {
 public:
  static constexpr size_t kScratchpadChars = 24;

  // Nothing taken, the page kept (an empty entry, a key that takes none).
  constexpr EntryResult() = default;
  static constexpr EntryResult Stay() { return {}; }
  // The scratchpad as it is, page shown next.
  static constexpr EntryResult Show(CduPageId page) { return {EntryTake::kKept, std::nullopt, page}; }
  // The entry taken: the scratchpad emptied, the page kept.
  static constexpr EntryResult Accepted() { return {EntryTake::kAccepted, std::nullopt, std::nullopt}; }
  // The entry taken: the scratchpad emptied, then page `next` shown.
  static constexpr EntryResult Accepted(CduPageId next) { return {EntryTake::kAccepted, std::nullopt, next}; }
  // The entry refused: message posted over it, the page kept.
  static constexpr EntryResult Refused(ScratchpadMessage message) {
    return {EntryTake::kRefused, message, std::nullopt};
  }
  // An entry taken whose message the crew must read (TAKEOFF SPEEDS DELETED):
  // the CDU posts it over the entry as a refusal's is, but the handler did
  // take it.
  static constexpr EntryResult TakenWithMessage(ScratchpadMessage message) {
    return {EntryTake::kTakenWithMessage, message, std::nullopt};
  }
  // The entry taken, and a message the taking brought (a route file that
  // would not load, a text the key does not take): posted on the emptied scratchpad.
  static constexpr EntryResult AcceptedThenMessage(ScratchpadMessage message) {
    return {EntryTake::kAcceptedThenMessage, message, std::nullopt};
  }
  // Refused with nothing left to correct.
  static constexpr EntryResult RefusedLeavingNothing(ScratchpadMessage message) {
    return {EntryTake::kRefusedLeavingNothing, message, std::nullopt};
  }
  // A field copied down into the empty scratchpad: at most `limit` characters
  // of it, never past its terminator or 24 characters.
  static EntryResult CopiedDown(const char* field, size_t limit) {
    EntryResult r;
    r.copiesDown_ = true;
    if (field != nullptr) std::memcpy(r.copied_, field, strnlen(field, limit < kScratchpadChars ? limit : kScratchpadChars));
    return r;
  }

  constexpr EntryTake Take() const { return take_; }
  // The message to post; one exactly when Take() is one of the message takes.
  constexpr std::optional<ScratchpadMessage> Message() const { return message_; }
  // The page to show next; none to stay.
  constexpr std::optional<CduPageId> NextPage() const { return nextPage_; }
  constexpr bool CopiesDown() const { return copiesDown_; }
  // The text copied down (terminated; empty without a copy-down).
  constexpr const char* Copied() const { return copied_; }

  constexpr bool Shows(CduPageId page) const { return nextPage_ == page; }
  constexpr bool ChangesPage() const { return nextPage_.has_value(); }
  constexpr bool Accepts() const { return take_ == EntryTake::kAccepted; }
  constexpr bool TakesNothing() const { return take_ == EntryTake::kKept && !copiesDown_; }
  constexpr bool Refuses(ScratchpadMessage id) const { return take_ == EntryTake::kRefused && message_ == id; }
  // Whether this step decides what becomes of the entry.
  constexpr bool DecidesEntry() const { return take_ != EntryTake::kKept; }

  // This step, then a later one of the same entry: its copy-down, what it does
  // with the entry and the page it names, each where it has one. The entry's
  // fate is one: a later step may decide it only where this one left it
  // (asserted); should both decide, this step's decision stands.
  constexpr EntryResult Then(const EntryResult& later) const {
    assert(!(DecidesEntry() && later.DecidesEntry()) && "the entry's fate was decided by an earlier step");
    EntryResult r = *this;
    if (later.copiesDown_) {
      r.copiesDown_ = true;
      for (size_t i = 0; i <= kScratchpadChars; ++i) r.copied_[i] = later.copied_[i];
    }
    if (!DecidesEntry()) {
      r.take_ = later.take_;
      r.message_ = later.message_;
    }
    if (later.ChangesPage()) r.nextPage_ = later.nextPage_;
    return r;
  }

 private:
  constexpr EntryResult(EntryTake take, std::optional<ScratchpadMessage> message, std::optional<CduPageId> nextPage)
      : take_(take), message_(message), nextPage_(nextPage) {}

  EntryTake take_ = EntryTake::kKept;
  std::optional<ScratchpadMessage> message_;
  std::optional<CduPageId> nextPage_;
  bool copiesDown_ = false;  // `copied_` put into the scratchpad first
  char copied_[kScratchpadChars + 1] = {};
};

// A field copied down as printf writes it (at most 24 characters go down).
template <typename... Args>
EntryResult CopiedDownFormatted(const char* format, Args... args) {
  char text[32];
  std::snprintf(text, sizeof text, format, args...);
  return EntryResult::CopiedDown(text, std::strlen(text));
}
