/*
 * Holds speed and Mach to whichever operating limit comes first at the given pressure ratio.
 */
#include "common/perf/operating_limits.h"

#include <algorithm>

#include "common/perf/speed_conversions.h"

double MaxOperatingCas(double delta) { return std::min(kMaxOperatingCasKt, MachToCas(kMaxOperatingMach, delta)); }

double MaxOperatingMach(double delta) { return std::min(kMaxOperatingMach, CasToMach(kMaxOperatingCasKt, delta)); }
