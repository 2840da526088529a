// Takeoff, maximum continuous and climb N1 limits and the assumed-temperature
// (reduced) takeoff N1. Altitudes in feet, temperatures in degrees Celsius; the
// flags are wing anti-ice on, engine anti-ice on, second bleed on, first bleed on.
#pragma once

#include <cstdint>

struct PerformanceModel;
struct SystemsRecord;

double TakeoffN1Limit(double altitudeFt, double celsius, int wingAntiIce, int engineAntiIce,
                      int secondBleed, int firstBleed);
double ContinuousN1Limit(double altitudeFt, double celsius, int wingAntiIce, int engineAntiIce,
                         int secondBleed, int firstBleed);
// systems may be null (no derate then).
double ClimbN1Limit(double altitudeFt, double celsius, int wingAntiIce, int engineAntiIce,
                    int secondBleed, int firstBleed, const SystemsRecord* systems);
double AssumedTemperatureN1(double altitudeFt, double celsius, double assumedCelsius,
                            int wingAntiIce, int engineAntiIce, int secondBleed, int firstBleed,
                            const PerformanceModel* model);

// The climb derate cut as a fraction (0, up to 0.036 for derate 1, doubled for 2).
double ClimbDerateCut(double altitudeFt, int derate, uint32_t optionBits);
