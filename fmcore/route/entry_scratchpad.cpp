/*
 * Builds a read-only window onto the module's scratchpad; it holds pointers into the live
 * FmcModule, so it must not outlive that module.
 */
#include "fmcore/route/entry_scratchpad.h"

#include <cstddef>
#include <cstring>

#include "fmcore/state/fmc_module_state.h"

namespace {
constexpr size_t kScratchpadChars = 24;
}

std::string_view EntryScratchpad::View() const {
  if (text == nullptr) return {};
  return std::string_view(text, strnlen(text, kScratchpadChars));
}

EntryScratchpad ModuleScratchpad(const FmcModule& m) {
  return {m.Scratchpad, m.savedScratchpad, &m.scratchpadLength, &m.fmcState};
}
