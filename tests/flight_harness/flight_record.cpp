#include "tests/flight_harness/flight_record.h"

#include <utility>

namespace flight {

void FlightRecord::Add(FlightFrame frame) {
  const auto differs = [](const FlightFrame& a, const FlightFrame& b) {
    return a.leg1 != b.leg1 || a.leg1Lat != b.leg1Lat || a.leg1Lon != b.leg1Lon;
  };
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
  for (const LegChange& c : changes_)
    if (!c.from.empty()) passed.push_back(c.from);
  return passed;
}

std::string FlightRecord::Join(const std::vector<std::string>& names) {
  std::string all;
  for (const std::string& n : names) all += (all.empty() ? "" : " ") + n;
  return all;
}

}  // namespace flight
