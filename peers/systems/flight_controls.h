// What the systems stand-in's autopilot moves on the simulator's aircraft: the
// simulator wires each control to its aircraft; an empty one is not flown.
#pragma once

#include <functional>
#include <optional>

#include "host/sim/aircraft/vertical_path_command.h"

namespace systems {

// The vertical path the autopilot asks for, as the aircraft flies it.
using PitchCommand = ::VerticalPathCommand;

struct FlightControls {
  // Bank to roll to, degrees, right wing down positive; once a frame while the
  // autopilot follows the aircraft.
  std::function<void(double bankDeg)> commandBank{};
  // The vertical path, once a frame while a pitch mode flies it (TO, VNAV, ALT HLD).
  std::function<void(const PitchCommand&)> commandPitch{};
};

}  // namespace systems
