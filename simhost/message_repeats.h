// The CDU messages a crew saw, and whether one came back so often that a crew
// takes it for a nuisance: shown more than a number of times within a window
// of time (each showing counted once, from when it came).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

struct MessageShowing {
  uint64_t atMs = 0;
  std::string text;
};

struct MessageNuisance {
  std::string text;
  size_t times = 0;  // within the window
  uint64_t firstMs = 0, lastMs = 0;
};

// The first message shown more than maxTimes within any windowMs, or none.
std::optional<MessageNuisance> FindNuisance(const std::vector<MessageShowing>& shown, size_t maxTimes,
                                            uint64_t windowMs);

}  // namespace sim
