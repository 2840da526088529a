// The descent path's speed as VNAV flies it at the present altitude.
#pragma once

struct FmcModule;

// A Mach number of the path read below the crossover altitude, where the
// descent schedule flies a calibrated airspeed, is that airspeed (never more
// than the Mach's own CAS there): holding the Mach down there would speed the
// aircraft up past the descent CAS toward the speed limit. Above the crossover,
// and a CAS anywhere, the path's speed as it is.
double PathSpeedAtAltitude(const FmcModule& m, double pathSpeed, double altitudeFt);
