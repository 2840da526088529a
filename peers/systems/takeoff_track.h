// The TO roll mode's lateral steering: wings level on the runway, and once in
// the air the bank that keeps the ground track on the runway's track (the track
// of the last frame on the ground), the heading turned into the wind by the
// drift. Gains and limits: README.md.
#pragma once

#include <optional>

namespace systems {

// TO never banks beyond this (degrees), nor beyond the MCP bank limit.
inline constexpr double kTakeoffBankLimitDeg = 15.0;

class TakeoffTrackHold {
 public:
  // Forgets the runway track: a later TO takes it afresh.
  void Reset() { runwayTrackDeg_.reset(); }

  // One frame in TO with the sensed true track (none: wings level). On the
  // ground the track becomes the runway track and the wings stay level; in the
  // air the bank is proportional to the track error, within the limits. A TO
  // that begins in the air holds the track of its first frame.
  double Bank(bool onGround, std::optional<double> trueTrackDeg, double bankLimitDeg);

  // The true track held (none before the first frame with a sensed track).
  std::optional<double> RunwayTrackDeg() const { return runwayTrackDeg_; }

 private:
  std::optional<double> runwayTrackDeg_;
};

}  // namespace systems
