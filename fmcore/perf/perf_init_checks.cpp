// Forms of the PERF INIT entries.
#include "fmcore/perf/perf_init_entries.h"

#include "fmcore/route/entry_parsing/entry_text.h"

bool IsCostIndexEntry(const char* text) {
  const std::string_view s = EntryView(text);
  return !s.empty() && s.size() <= 4 && AllDigits(s);
}

bool IsStepSizeEntry(const char* text) {
  const std::string_view s = EntryView(text);
  if (s == "0") return true;
  // The first digit is tested apart so that "0000" is refused; "3000" passes and "3500" fails on
  // its last three characters.
  return s.size() == 4 && AllDigits(s) && s[0] >= '1' && s.substr(1) == "000";
}
