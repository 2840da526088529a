// acsys's go-around and cruise N1 limits, on the scheme of the library's limits.
// Flags: wing anti-ice on, engine anti-ice on, second bleed on, first bleed on.
#pragma once

double GoAroundN1Limit(double altitudeFt, double celsius, int wingAntiIce, int engineAntiIce,
                       int secondBleed, int firstBleed);
double CruiseN1Limit(double altitudeFt, double celsius, int wingAntiIce, int engineAntiIce,
                     int secondBleed, int firstBleed);
