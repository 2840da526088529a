// Ground speed from the simulator's variables and the published true airspeed.
#pragma once

#include <optional>

#include "adiview/frame/eadi_state.h"

// What the ground speed is made of in one frame.
struct GroundSpeedInputs {
  bool onGround = false;
  double groundVelocityFps = 0;  // token 551, used on the ground
  std::optional<double> trueAirspeedKnots;  // none without the air data record
  double trueHeadingDeg = 0;     // token 86
  double windEastMps = 0, windNorthMps = 0;  // tokens 345, 347
};

// Knots: 0.6 x the ground velocity on the ground, else the true airspeed along
// the heading plus the wind. None in the air without a true airspeed, and none
// for a non-finite result.
std::optional<double> GroundSpeedKnots(const GroundSpeedInputs& in);

// The frame's ground speed from the tokens and SystemsRecord.airData.
void UpdateDerivedAirData(EadiModule& m);
