// A temporary simulator folder: a temporary folder that the simulator stand-in
// takes as the simulator's own, so that the modules' relative paths (".\gauges\...")
// land in it, with the places in it the tests fill.
#pragma once

#include <filesystem>
#include <string>

#include "host/win/host.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"

namespace avtest {

class TempSimFolder : public TempFolder {
 public:
  explicit TempSimFolder(const std::string& prefix = "simroot") : TempFolder(prefix) {}

  // Makes it the stand-in's simulator folder. host::Reset(), and so a new
  // sim::Simulator, forgets it: call this after them.
  void MakeCurrent() const { host::SetSimRoot(Path()); }

  // The FMC's navigation data folder (made only when asked for).
  std::filesystem::path NavFolder() const { return Path() / "Marovan Didededivod" / "navdata"; }
  // The aircraft's folder, where Aircraft.cfg and the flight-model file are read.
  std::filesystem::path AircraftFolder() const { return Path() / "SimObjects" / "Airplanes" / "MRVN_B763"; }

  // The built procedures library where the FMC loads it from: gauges\MRVN\proclib.gau.
  void InstallProclib() const {
    std::filesystem::create_directories(Path() / "gauges" / "MRVN");
    std::filesystem::copy_file(ModuleDir() / "proclib.so", Path() / "gauges" / "MRVN" / "proclib.gau",
                               std::filesystem::copy_options::overwrite_existing);
  }
};

}  // namespace avtest
