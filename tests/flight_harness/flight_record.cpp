/*
 * Builds two logs in one step, every frame and the changes of leg 1 between neighbours, so a
 * change's index points into the frame log; both are cleared together.
 */
#include "tests/flight_harness/flight_record.h"

#include <utility>

namespace flight {

void FlightRecord::Add(FlightFrame frame) {
  const auto differs = [](const FlightFrame& a, const FlightFrame& b) {
    return a.leg1 != b.leg1 || a.leg1Node != b.leg1Node;
  };
  // Runs before the frame is stored, so frames_.size() is the index it is about to get: with
  // frames 0 to 4 stored, 5. The very first frame logs no change.
  if (!frames_.empty() && differs(frames_.back(), frame))
    changes_.push_back({frame.timeMs, frames_.size(), frames_.back().leg1, frame.leg1});
  frames_.push_back(std::move(frame));
}

void FlightRecord::Clear() {
  frames_.clear();
  changes_.clear();
}

std::vector<std::string> FlightRecord::PassedLegs() const {
  std::vector<std::string> passed;
  // An empty old label means no leg was there to pass, so that change is skipped.
  for (const LegChange& c : changes_)
    if (!c.from.empty()) passed.push_back(c.from);
  return passed;
}

int FlightRecord::CountShown(const std::string& text) const {
  int count = 0;
  // Counts rising edges: the texts A, A, B, A count A twice.
  for (size_t i = 0; i < frames_.size(); ++i)
    count += frames_[i].scratchpad == text && (i == 0 || frames_[i - 1].scratchpad != text);
  return count;
}

std::string FlightRecord::Join(const std::vector<std::string>& names) {
  std::string all;
  for (const std::string& n : names) all += (all.empty() ? "" : " ") + n;
  return all;
}

}  // namespace flight
