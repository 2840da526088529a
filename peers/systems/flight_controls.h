// What the systems stand-in's autopilot moves on the simulator's aircraft: the
// simulator wires each control to its aircraft; an empty one is not flown.
#pragma once

#include <functional>

namespace systems {

struct FlightControls {
  // Bank to roll to, degrees, right wing down positive; once a frame while the
  // autopilot follows the aircraft.
  std::function<void(double bankDeg)> commandBank;
};

}  // namespace systems
