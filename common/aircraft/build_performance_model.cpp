#include "common/aircraft/build_performance_model.h"

#include <cstdio>

#include "common/aircraft/aircraft_cfg_reader.h"
#include "common/aircraft/read_air_file.h"
#include "host/win/windows.h"

namespace acsys {
namespace {

constexpr DWORD kPathSize = 300;

// snprintf that reports a cut path instead of leaving a different, shorter one.
template <typename... Args>
bool FormatPath(char (&out)[kPathSize], const char* format, Args... args) {
  const int n = std::snprintf(out, kPathSize, format, args...);
  if (n < 0 || n >= static_cast<int>(kPathSize)) {
    out[0] = '\0';
    return false;
  }
  return true;
}

}  // namespace

bool AircraftCfgPath(const char* simFolder, char (&out)[300]) {
  return FormatPath(out, "%s\\SimObjects\\Airplanes\\MRVN_B763\\%s", simFolder, "Aircraft.cfg");
}

bool AirFilePath(const char* simFolder, const char* simName, char (&out)[300]) {
  return FormatPath(out, "%s\\SimObjects\\Airplanes\\MRVN_B763\\%s.air", simFolder, simName);
}

void BuildPerformanceModel(PerformanceModel* model) {
  char folder[kPathSize] = {};
  const DWORD length = GetCurrentDirectoryA(kPathSize, folder);
  if (length == 0 || length >= kPathSize) folder[0] = '\0';

  char cfgPath[kPathSize];
  char airPath[kPathSize];
  char simName[kPathSize] = {};
  const bool haveFolder = folder[0] != '\0';
  const bool haveCfg = haveFolder && AircraftCfgPath(folder, cfgPath);
  if (haveCfg) {
    GetPrivateProfileStringA("fltsim.0", "sim", "", simName, kPathSize, cfgPath);
    simName[kPathSize - 1] = '\0';
  } else {
    cfgPath[0] = '\0';
  }
  // The result is not acted on: without a flight-model file the model holds only
  // what Aircraft.cfg gives.
  if (simName[0] != '\0' && AirFilePath(folder, simName, airPath)) ReadAirFile(airPath, model);
  ReadAircraftCfg(cfgPath, model);
}

}  // namespace acsys
