/*
 * Searches a comma-separated list in place, item by item, without copying or altering the text.
 */
#include "fmcore/route/leg_editing/comma_list.h"

#include <cstring>

namespace {
constexpr size_t kLongestItem = 49;
}

int32_t IsInCommaList(const char* name, const char* list) {
  if (list == nullptr) return 1;
  if (name == nullptr) return 0;
  const size_t nameLength = std::strlen(name);
  const char* item = list;
  for (;;) {
    const char* end = std::strchr(item, ',');
    const size_t length = end != nullptr ? static_cast<size_t>(end - item) : std::strlen(item);
    // The lengths must agree before the text is compared, since strncmp alone would let item 13
    // match name 13L.
    if (length <= kLongestItem && length == nameLength && std::strncmp(item, name, length) == 0) return 1;
    if (end == nullptr) return 0;
    item = end + 1;
  }
}
