#pragma once

struct PerformanceModel;

// The lever position (percent) that gives an N1 (percent) at Mach, temperature (C)
// and pressure altitude: the inverse of N1ForThrottlePosition.
double ThrottlePositionForN1(double n1, double mach, double celsius, double altitudeFt,
                             const PerformanceModel* model);
