// The air-data record of the 100 ms tick, which the FMC and the displays read.
#pragma once

#include "acsys/engines/services_state.h"
#include "acsys/engines/sim_readings.h"

struct AirDataRecord;
struct PerformanceModel;
struct SystemsRecord;

namespace acsys {

inline constexpr double kKnotsToFeetPerSecond = 1.6878056;
inline constexpr double kGravity = 32.2;  // ft/s^2
inline constexpr double kMaxCalibratedAirspeed = 450.0;

// Temperatures, ground flag, radio altitude, pressure and density, altitude, Mach
// and gross weight. False when token 60 and Mach both read 0: the tick ends there.
bool UpdateStaticAirData(const SimReadings& r, const PerformanceModel& model,
                         const SystemsRecord* systems, AirDataRecord* air);

// Airspeeds, acceleration factor, control positions, lever range, drag, thrust,
// idle thrust and trim.
void UpdateFlightAirData(const SimReadings& r, const PerformanceModel& model,
                         const ThrustLeverRange& range, AccelerationRing* ring,
                         AirDataRecord* air);

// Elevator trim for the present flight condition; 0 when there is no dynamic
// pressure, wing or elevator to compute it with.
double TrimForFlight(const AirDataRecord& air, double bankDeg, double cgFraction,
                     const PerformanceModel& model);

// Calibrated airspeed at a Mach number and pressure ratio, at most 450 kt.
double ClampedCalibratedAirspeed(double mach, double pressureRatio);

}  // namespace acsys
