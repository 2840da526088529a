// The performance model as acsys builds it at module start: the flight-model file
// named by Aircraft.cfg, then Aircraft.cfg over it.
#pragma once

struct PerformanceModel;

namespace acsys {

// Paths in the aircraft folder under the simulator folder; false when a path would
// not fit in 300 characters (the file then counts as missing).
bool AircraftCfgPath(const char* simFolder, char (&out)[300]);
bool AirFilePath(const char* simFolder, const char* simName, char (&out)[300]);

// Fills the model from the files of the aircraft folder under the current directory.
void BuildPerformanceModel(PerformanceModel* model);

}  // namespace acsys
