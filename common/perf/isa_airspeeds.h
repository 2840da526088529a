// True airspeed in the standard atmosphere, from a calibrated airspeed or a Mach
// number at a pressure altitude. Built into fmcore and the displays.
#pragma once

// True airspeed (kt) for a calibrated airspeed (kt) at a pressure altitude (ft).
// The pressure comes from the tropospheric law at every altitude (also above the
// tropopause, where the temperature stays at -56.5 C).
double IsaCasToTas(double casKt, double altitudeFt);

// True airspeed (kt) for a Mach number at a pressure altitude (ft).
double IsaMachToTas(double mach, double altitudeFt);
