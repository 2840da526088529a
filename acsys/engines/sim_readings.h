// The simulator values one 100 ms tick works with, read through lookup_var.
#pragma once

namespace acsys {

struct SimEngineTokens {
  double n1 = 0, n2 = 0;
  double egtRankine = 0;
  double fuelFlow = 0;  // lb/h
  double oilTemperatureRankine = 0;
  double oilRaw = 0;
  double auxiliaryRaw = 0;
  double lever = 0;  // lever position, 1 = full
  double thrust = 0;
  double combustion = 0;
  double fuelCutCondition = 0;
  double switchToken = 0;
};

struct SimReadings {
  // Read first: the gate token and what the tick needs before it.
  double radioAltitudeM = 0;  // 614
  double angleOfAttack = 0;   // 789, radians
  double onGround = 0;        // 60
  double spoiler = 0;         // 326, 0..16384
  double machRaw = 0;         // 64, Mach x 20480
  double ambientPressure = 0; // 348, 16384 at sea level
  // The rest.
  double tickCount = 0;  // 1, 18 Hz
  double second = 0, hour = 0, minute = 0, day = 0;  // 5, 6, 7, 8
  double altitudeFt = 0;  // 74
  double bankDeg = 0;     // 79
  double fuel[3] = {};    // 303-305, gallons
  double flap = 0;        // 329
  double gear = 0;        // 333
  double outsideAirTemperature = 0;  // 341, deg C
  double inletTemperatureRaw = 0;    // 350, T2 / 256
  double cgFraction = 0;             // 795, fraction of MAC
  SimEngineTokens engine[2];         // left, right
};

// Reads the tokens read before the gate; returns false while token 348 is 0.
bool ReadGateTokens(SimReadings* r);
// Reads the remaining tokens.
void ReadRemainingTokens(SimReadings* r);

}  // namespace acsys
