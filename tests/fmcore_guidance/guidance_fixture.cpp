/*
 * Builds the sample aircraft's performance model once, from data files copied into a temporary
 * simulator folder, then gives each test its own copy. The fixture points the module at records it
 * owns itself, so they last as long as the test.
 */
#include "tests/fmcore_guidance/guidance_fixture.h"

#include <cstring>
#include <filesystem>

#include "common/aircraft/build_performance_model.h"
#include "fmcore/state/record_defaults.h"
#include "host/win/host.h"
#include "tests/support/sim_folder.h"
#include "tests/support/test_paths.h"

const PerformanceModel& SampleAircraftModel() {
  static const PerformanceModel model = [] {
    PerformanceModel m;
    std::memset(&m, 0, sizeof m);
    host::Reset();
    avtest::TempSimFolder folder("guidance_aircraft");
    folder.MakeCurrent();
    std::filesystem::create_directories(folder.AircraftFolder());
    const std::filesystem::path data = avtest::SourceDir() / "data" / "aircraft";
    for (const char* name : {"Aircraft.cfg", "MRVN_B763.air"})
      std::filesystem::copy_file(data / name, folder.AircraftFolder() / name);
    // The folder must be current and filled before this call.
    acsys::BuildPerformanceModel(&m);
    host::Reset();
    return m;
  }();
  return model;
}

GuidanceTest::GuidanceTest() {
  // Copied so that a test can alter model_ without changing the shared one.
  model_ = SampleAircraftModel();
  systems_.performanceData = &model_;
  systems_.airData = &airData_;
  systems_.descentPath = &path_;
  m_.systems = &systems_;
  m_.autoflight = &autoflight_;
  SetPerfDefaults(m_.perfAct);
  SetPerfDefaults(m_.perfMod);
}
