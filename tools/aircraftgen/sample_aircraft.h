// The sample aircraft shipped in data/aircraft: invented numbers shaped like a large
// twin-engine airliner's, for tests, benchmarks and demonstrations only.
#pragma once

#include <string>

#include "common/acsys/performance_model.h"

namespace aircraftgen {

// Name of the flight-model file (without ".air"), the value of [fltsim.0] sim.
inline constexpr const char* kSimName = "MRVN_B763";

// The model the flight-model file is written from.
PerformanceModel SampleAirModel();

// The text of the sample Aircraft.cfg.
std::string SampleAircraftCfg();

}  // namespace aircraftgen
