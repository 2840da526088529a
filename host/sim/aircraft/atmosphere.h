// The standard atmosphere with a temperature deviation. Pressure altitude and
// geometric altitude are the same here; the deviation changes temperature and
// density, not pressure.
#pragma once

namespace sim::aircraft {

inline constexpr double kSeaLevelPressurePsf = 2116.2166;
inline constexpr double kSeaLevelTempK = 288.15;
inline constexpr double kLapseRateKPerFt = 0.0019812;
inline constexpr double kTropopauseFt = 36089.24;
inline constexpr double kTropopauseTempK = 216.65;
inline constexpr double kGasConstantFtLbfPerSlugK = 3089.81;  // 1716.49 ft lbf/(slug R) x 1.8
inline constexpr double kSeaLevelSpeedOfSoundKt = 661.4786;
inline constexpr double kFtPerSecPerKt = 1.6878098571;
inline constexpr double kGravityFtPerSec2 = 32.174;

struct AirState {
  double delta = 1.0;       // pressure ratio
  double theta = 1.0;       // temperature ratio, with the deviation
  double oatC = 15.0;       // outside air temperature
  double densitySlugFt3 = 0.0023769;
  double speedOfSoundKt = kSeaLevelSpeedOfSoundKt;
};

double StandardTemperatureK(double altitudeFt);
double StandardPressureRatio(double altitudeFt);
AirState AirAt(double altitudeFt, double isaDeviationC);

// Calibrated airspeed (kt) at a Mach number and pressure ratio, subsonic; and back.
double CasFromMach(double mach, double delta);
double MachFromCas(double casKt, double delta);

}  // namespace sim::aircraft
