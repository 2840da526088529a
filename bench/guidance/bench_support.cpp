/*
 * Lays out a temporary simulator folder with the sample aircraft's two files, points the host at
 * it and builds the performance model. This happens on the first call only; later calls share that
 * one object.
 */
#include "bench_support.h"

#include <cstring>
#include <filesystem>

#include "common/aircraft/build_performance_model.h"
#include "host/win/host.h"

PerformanceModel& SampleModel() {
  static PerformanceModel model = [] {
    PerformanceModel m;
    std::memset(&m, 0, sizeof m);
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "guidance_bench_sim";
    const std::filesystem::path aircraft = root / "SimObjects" / "Airplanes" / "MRVN_B763";
    std::filesystem::create_directories(aircraft);
    // Files left by a run that stopped early are overwritten; a plain copy would throw.
    for (const char* name : {"Aircraft.cfg", "MRVN_B763.air"})
      std::filesystem::copy_file(std::filesystem::path(AV_SOURCE_DIR) / "data" / "aircraft" / name, aircraft / name,
                                 std::filesystem::copy_options::overwrite_existing);
    host::Reset();
    host::SetSimRoot(root);
    acsys::BuildPerformanceModel(&m);
    host::Reset();
    std::filesystem::remove_all(root);
    return m;
  }();
  return model;
}
