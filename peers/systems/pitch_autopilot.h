// The autopilot's pitch and autothrottle modes: TO/GA on the ground, VNAV armed
// and engaged, the level-off of ALT HLD. Once a frame it updates the pitch and
// autothrottle mode words of AutoflightRecord, shows the FMC's speed in the MCP
// speed window under VNAV, and gives the vertical path the aircraft flies.
// Modes and constants: README.md. It keeps no state of its own: the mode words
// are in the record.
#pragma once

#include <cstdint>
#include <optional>

#include "common/systems/autoflight_record.h"
#include "common/systems/systems_record.h"
#include "peers/systems/flight_controls.h"
#include "peers/systems/roll_autopilot.h"

namespace systems {

// VNAV engages only above this radio altitude (ft).
inline constexpr double kVnavEngageRadioAltitudeFt = 400.0;
// Level in VNAV (rate 0), the FMC's altitude is held when it lies this close:
// the cruise begins 20 ft below the cruise altitude and levels on it.
inline constexpr double kVnavLevelOnTargetBandFt = 100.0;
// TO holds the MCP speed plus this (kt) after liftoff.
inline constexpr double kTakeoffSpeedAdditiveKt = 15.0;
// Speeds the FMC gives from this value up are Mach x 1000.
inline constexpr int32_t kMachSpeedFrom = 400;
// TO levels on the MCP altitude and becomes ALT HLD within this (ft).
inline constexpr double kAltitudeHoldBandFt = 1.0;

// What the autopilot senses of the aircraft this frame.
struct PitchSense {
  bool onGround = true;
  double altitudeFt = 0.0;
  double radioAltitudeFt = 0.0;
};

class PitchAutopilot {
 public:
  // The pilot on the MCP. TO/GA on the ground: TO pitch and roll, GA thrust
  // (the air is not modelled: false there). VNAV arms unless engaged. A new
  // MCP altitude clears the top-of-descent alert. A speed in kt (or Mach x
  // 1000 from 400 up) is the MCP speed window. False for values not finite or
  // out of range.
  bool PressToga(AutoflightRecord& autoflight, bool onGround);
  void PressVnav(AutoflightRecord& autoflight);
  bool SetMcpAltitude(AutoflightRecord& autoflight, double feet);
  bool SetMcpSpeed(AutoflightRecord& autoflight, int32_t speed);

  // One frame: engages an armed VNAV, shows the FMC speed, and returns the
  // vertical path to fly (none while no pitch mode flies one).
  std::optional<PitchCommand> Tick(AutoflightRecord& autoflight, SystemsRecord& systems, const PitchSense& sense);

 private:
  std::optional<PitchCommand> Vnav(const AutoflightRecord& autoflight, const SystemsRecord& systems,
                                   const PitchSense& sense) const;
  // Rate 0 where the aircraft is.
  static PitchCommand LevelHere(const PitchSense& sense);
};

}  // namespace systems
