/*
 * Groups the showings by text, slides a time window over each group and keeps the message that
 * went over the limit earliest. Showings of a text must come in time order, because the unsigned
 * differences would wrap otherwise.
 */
#include "simhost/message_repeats.h"

#include <map>

namespace sim {

std::optional<MessageNuisance> FindNuisance(const std::vector<MessageShowing>& shown, size_t maxTimes,
                                            uint64_t windowMs) {
  // Each message's showings in time order; the window slides over them.
  std::map<std::string, std::vector<uint64_t>> times;
  for (const MessageShowing& m : shown) times[m.text].push_back(m.atMs);
  std::optional<MessageNuisance> first;
  for (const auto& [text, at] : times) {
    size_t begin = 0;
    for (size_t end = 0; end < at.size(); ++end) {
      while (at[end] - at[begin] > windowMs) ++begin;
      const size_t count = end - begin + 1;
      if (count <= maxTimes) continue;
      // With maxTimes 2 and a window of 10000 ms, showings at 0, 6000, 12000 and 15000 give times
      // 3, firstMs 6000 and lastMs 15000.
      if (!first || at[end] < first->lastMs) first = MessageNuisance{text, count, at[begin], at[end]};
      break;
    }
  }
  return first;
}

}  // namespace sim
