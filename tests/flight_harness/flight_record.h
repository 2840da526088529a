// What a harness flight leaves behind: one row per simulator frame (where the
// aircraft was, how it flew, what the FMC's leg 1 and guidance outputs were)
// and, at each change of leg 1, the leg that was leg 1 before: the sequence of
// passed legs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace flight {

struct FlightFrame {
  uint64_t timeMs = 0;
  double lat = 0.0, lon = 0.0;  // degrees
  double altitudeFt = 0.0;
  double trueHeadingDeg = 0.0;
  double trackDeg = 0.0;  // true
  double groundSpeedKt = 0.0;
  double bankDeg = 0.0;  // right positive
  std::string leg1;      // its label (LegLabel); "" when no route is flown or it has no leg
  double leg1Lat = 0.0, leg1Lon = 0.0;  // where it is now (a procedure leg's end moves)
  const void* leg1Node = nullptr;       // which leg of the list it is
  // The point the guidance steers from toward leg 1: the fix last passed, the
  // roll-out point of the turn after a fly-over fix or a route change (200:
  // none).
  double fromLat = 0.0, fromLon = 0.0;
  int32_t lnavValid = 0;
  int32_t lnavStatus = 0;
  float lnavCourse = 0.0f;
  int32_t rollMode = 0;
  int32_t rollModeArmed = 0;
  std::string scratchpad;
};

struct LegChange {
  uint64_t timeMs = 0;
  size_t frame = 0;  // index of the first frame with the new leg 1
  std::string from, to;
};

class FlightRecord {
 public:
  void Add(FlightFrame frame);
  void Clear();

  const std::vector<FlightFrame>& Frames() const { return frames_; }
  const std::vector<LegChange>& Changes() const { return changes_; }
  // The legs that left leg 1, in order (a leg passed, or removed at a
  // discontinuity or the end of the route).
  std::vector<std::string> PassedLegs() const;
  // How many times `text` came onto the scratchpad.
  int CountShown(const std::string& text) const;
  // "A B C" for assertion messages.
  static std::string Join(const std::vector<std::string>& names);

 private:
  std::vector<FlightFrame> frames_;
  std::vector<LegChange> changes_;
};

}  // namespace flight
