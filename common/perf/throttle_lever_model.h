// The engine lever model: a thrust lever position to N1 through the model's lever
// and thrust tables. Built into acsys and eicasview.
#pragma once

struct PerformanceModel;

// (1 / delta - 1) / 21.75 at a pressure altitude: 0 at sea level, negative below.
double LeverPressureTerm(double altitudeFt);

// N1 (percent) for a lever position in percent at Mach, temperature (C) and pressure
// altitude. correctedN1 and correctedThrust receive the intermediate values (either
// may be null).
double N1ForThrottlePosition(double leverPercent, double mach, double celsius, double altitudeFt,
                             double* correctedN1, double* correctedThrust,
                             const PerformanceModel* model);
