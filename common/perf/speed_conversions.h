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

// The parts the conversions share, for a caller that needs several results of
// one speed at one altitude without working out the same powers again (each
// result is the very value the conversion above gives):
// CAS from the total pressure ratio (1 + M^2/5)^3.5 of a Mach number.
double CasOfTotalPressure(double totalPressureRatio, double delta);
// (qc/p + 1)^(2/7) - 1 of a CAS at a pressure ratio, and the Mach and TAS of it.
double CasExpansion(double cas, double delta);
double MachOfCasExpansion(double expansion);
double TasOfCasExpansion(double expansion, double theta);
