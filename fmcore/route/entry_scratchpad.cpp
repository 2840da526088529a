#include "fmcore/route/entry_scratchpad.h"

#include <cstring>

#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {
constexpr size_t kScratchpadChars = 24;
}

std::string_view EntryScratchpad::View() const {
  if (text == nullptr) return {};
  return std::string_view(text, strnlen(text, kScratchpadChars));
}

void EntryScratchpad::Accept() const { ClearScratchpad(text, length); }

void EntryScratchpad::Refuse(int32_t messageId) const { ShowScratchpadMessage(messageId, text, saved, fmc); }

void EntryScratchpad::RefuseLeavingNothing(int32_t messageId) const {
  RefuseScratchpadEntry(messageId, text, saved, length, fmc);
}

EntryScratchpad ModuleScratchpad(FmcModule& m) {
  return {m.Scratchpad, m.savedScratchpad, &m.scratchpadLength, &m.fmcState};
}

void EntryScratchpad::CopyDown(const char* field, size_t limit) const { PutScratchpadText(text, length, field, limit); }
