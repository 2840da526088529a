// Forms of the PERF INIT entries.
#include <cstring>

#include "fmcore/route/entry_parsing/entry_text.h"
#include "fmcore/route/perf_init_entries.h"

bool IsDecimalEntry(const char* text) {
  const std::string_view s = EntryView(text);
  if (s.empty() || s.size() > 5) return false;
  int points = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '.') {
      if (++points > 1 || i + 2 != s.size()) return false;
    } else if (!IsEntryDigit(s[i])) {
      return false;
    }
  }
  return true;
}

bool IsCostIndexEntry(const char* text) {
  const std::string_view s = EntryView(text);
  return !s.empty() && s.size() <= 4 && AllDigits(s);
}

// Either 0 or a whole thousand from 1000 to 9000: 2000 passes, 2500 and 0000 do not.
bool IsStepSizeEntry(const char* text) {
  const std::string_view s = EntryView(text);
  if (s == "0") return true;
  return s.size() == 4 && AllDigits(s) && s[0] >= '1' && s.substr(1) == "000";
}
