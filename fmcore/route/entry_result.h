// What an entry handler hands back to the CDU: the page to show next. The
// handler has taken or refused the scratchpad's entry itself (EntryScratchpad,
// through the message service); the page is changed only by the CDU, which
// applies the result as soon as the handler returns (ApplyEntryResult in
// fmcore/cdu/entry_results.h).
#pragma once

#include <cstdint>

#include "fmcore/route/entry_scratchpad.h"
#include "fmcore/state/cdu_page_ids.h"

struct [[nodiscard]] EntryResult {
  static constexpr int32_t kSamePage = -1;

  int32_t nextPage = kSamePage;  // a CduPageId, or kSamePage to stay

  static constexpr EntryResult Stay() { return {}; }
  static constexpr EntryResult Show(CduPageId page) { return {page}; }

  constexpr bool Shows(CduPageId page) const { return nextPage == page; }
  constexpr bool ChangesPage() const { return nextPage != kSamePage; }
  // The result of two steps of one entry: the later page, where it names one.
  constexpr EntryResult Then(EntryResult later) const { return later.ChangesPage() ? later : *this; }
};

// A refused entry: its message posted, the page kept.
inline EntryResult Refused(const EntryScratchpad& sp, int32_t messageId) {
  sp.Refuse(messageId);
  return EntryResult::Stay();
}

// An accepted entry: the scratchpad emptied, then the page the result names.
inline EntryResult Accepted(const EntryScratchpad& sp, EntryResult next = EntryResult::Stay()) {
  sp.Accept();
  return next;
}
