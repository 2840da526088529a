// Small numeric helpers of the FMC's pages and predictions.
#pragma once

// Nearest integer; an exact half goes to the ODD neighbour (2.5 -> 3, 3.5 -> 3,
// -2.5 -> -3). NaN gives 0 and values beyond the int range saturate.
int RoundToNearest(double x);

// Standard-atmosphere temperature (deg C) at an altitude in feet.
float IsaTemperature(int altitude);

// Clock time as an hhmm number; hours wrap modulo 24 and minutes are not
// rounded, except that 59.5 minutes and more carry to the next hour.
float HoursToHhmm(float hours);
