// Standard-atmosphere pressure ratio and the airspeed conversions of the
// performance code. Altitudes in feet (pressure altitude), speeds in knots.
#pragma once

inline constexpr double kSeaLevelSpeedOfSoundKt = 661.4786;
inline constexpr double kTropopauseFt = 36089.24;

// theta from a temperature in degrees Celsius.
double TemperatureRatio(double celsius);

double PressureRatio(double altitudeFt);
double MachToCas(double mach, double delta);
double CasToMach(double cas, double delta);
double CasToTas(double cas, double delta, double theta);
double TasToMach(double tas, double theta);
