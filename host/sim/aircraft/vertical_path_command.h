// The vertical path the systems module's autopilot asks of the stand-in
// aircraft, and the law the aircraft flies it by. kRate: reach `feetPerMinute`
// with a limited vertical acceleration. kSpeed: the path that holds `casKt` (or
// `mach` when `holdMach`) with the present thrust. Either way the aircraft
// never passes `levelOffFt` (altitude capture) and then holds it.
#pragma once

#include <optional>

struct VerticalPathCommand {
  enum class Kind { kRate, kSpeed } kind = Kind::kRate;
  double feetPerMinute = 0.0;
  double casKt = 0.0;
  double mach = 0.0;
  bool holdMach = false;
  std::optional<double> levelOffFt;
};
