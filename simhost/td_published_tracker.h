// Which frame of a flight publishes the T/D predicted, read as the frames
// come: the flight analysis and the recorder (which keeps the descent path of
// that frame) follow the same rule (see flight_analysis.h).
#pragma once

#include <cstddef>
#include <optional>

namespace sim {

struct FlightRecording;

class TdPublishedTracker {
 public:
  // Takes frame `i` of `r` (every frame before it taken already); true when
  // the frame published becomes `i` or changes.
  bool Take(const FlightRecording& r, size_t i);
  std::optional<size_t> Published() const { return published_; }

 private:
  std::optional<size_t> published_;
  std::optional<size_t> holdLeft_;  // the frame a hold was left on, awaiting new predictions
  bool descent_ = false;
};

}  // namespace sim
