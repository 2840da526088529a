// What the systems stand-in's autopilot moves on the simulator's aircraft: the
// simulator wires each control to its aircraft; an empty one is not flown.
#pragma once

#include <functional>
#include <optional>

namespace systems {

// The vertical path the autopilot asks for. kRate: fly `feetPerMinute`. kSpeed:
// the path that holds `casKt` (or `mach` when `holdMach`) with the thrust there
// is. Either way never pass `levelOffFt`, and level there.
struct PitchCommand {
  enum class Kind { kRate, kSpeed } kind = Kind::kRate;
  double feetPerMinute = 0.0;
  double casKt = 0.0;
  double mach = 0.0;
  bool holdMach = false;
  std::optional<double> levelOffFt;
};

struct FlightControls {
  // Bank to roll to, degrees, right wing down positive; once a frame while the
  // autopilot follows the aircraft.
  std::function<void(double bankDeg)> commandBank;
  // The vertical path, once a frame while a pitch mode flies it (TO, VNAV, ALT HLD).
  std::function<void(const PitchCommand&)> commandPitch;
};

}  // namespace systems
