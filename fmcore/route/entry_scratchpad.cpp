#include "fmcore/route/entry_scratchpad.h"

#include <cstring>

#include "fmcore/state/scratchpad_messages.h"

namespace {
constexpr size_t kScratchpadChars = 24;
}

std::string_view EntryScratchpad::View() const {
  if (text == nullptr) return {};
  return std::string_view(text, strnlen(text, kScratchpadChars));
}

void EntryScratchpad::Accept() const {
  std::memset(text, 0, kScratchpadChars + 1);
  if (length) *length = 0;
}

void EntryScratchpad::Refuse(int32_t messageId) const { ShowScratchpadMessage(messageId, text, saved, fmc); }

void EntryScratchpad::CopyDown(const char* field, size_t limit) const {
  const size_t n = strnlen(field, limit < kScratchpadChars ? limit : kScratchpadChars);
  std::memset(text, 0, kScratchpadChars + 1);
  std::memcpy(text, field, n);
  if (length) *length = static_cast<int32_t>(n);
}
