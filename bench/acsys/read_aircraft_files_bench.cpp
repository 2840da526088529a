// Reading the aircraft files at module start: the flight-model file from memory,
// Aircraft.cfg from text, and the whole build through the simulator folder.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/aircraft/air_byte_source.h"
#include "common/aircraft/air_file_codec.h"
#include "common/aircraft/aircraft_cfg_reader.h"
#include "common/aircraft/build_performance_model.h"
#include "common/acsys/performance_model.h"
#include "host/win/host.h"
#include "host/win/ini.h"

namespace {

// Three benchmarks time the reading of the sample aircraft at widening scope: the decoder alone,
// the Aircraft.cfg keys alone, and the whole build from a folder. The first two load or parse
// their file before the timed loop, so disk access stays out of their figures. The third lays the
// same two files out under a temporary simulator root and times the build through the host layer.
const std::filesystem::path kSample = std::filesystem::path(AV_SOURCE_DIR) / "data" / "aircraft";

std::vector<uint8_t> ReadBytes(const std::filesystem::path& p) {
  // The two iterators select the vector's range constructor, since neither converts to a byte; a
  // file that did not open yields an empty vector.
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class IniSource final : public acsys::ProfileSource {
 public:
  explicit IniSource(const std::filesystem::path& p) { ini_.Load(p); }
  std::string Get(const char* section, const char* key) const override {
    return ini_.GetString(section, key, "");
  }

 private:
  host::IniFile ini_;
};

void DecodeFlightModelFile(benchmark::State& state) {
  const std::vector<uint8_t> bytes = ReadBytes(kSample / "MRVN_B763.air");
  PerformanceModel model;
  for (auto _ : state) {
    // The clearing is repeated inside the timed loop so that each decode starts from the same
    // zeroed model; its cost is part of the result.
    std::memset(&model, 0, sizeof model);
    acsys::MemoryAirSource source(bytes);
    benchmark::DoNotOptimize(acsys::DecodeAirFile(source, &model));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(DecodeFlightModelFile);

void ApplyAircraftCfgKeys(benchmark::State& state) {
  const IniSource cfg(kSample / "Aircraft.cfg");
  PerformanceModel model;
  // Cleared once only, so from the second pass on the keys are applied over the values of the pass
  // before.
  std::memset(&model, 0, sizeof model);
  for (auto _ : state) {
    acsys::ApplyAircraftCfg(cfg, &model);
    benchmark::DoNotOptimize(model.payloadTotal);
  }
}
BENCHMARK(ApplyAircraftCfgKeys);

// What module start does: both files through the Windows path and profile functions.
void BuildModelFromSimulatorFolder(benchmark::State& state) {
  host::Reset();
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "acsys_bench_sim";
  const std::filesystem::path aircraft = root / "SimObjects" / "Airplanes" / "MRVN_B763";
  std::filesystem::create_directories(aircraft);
  for (const char* name : {"Aircraft.cfg", "MRVN_B763.air"}) {
    // Overwriting lets a run succeed when an interrupted one left its folder behind; without it
    // the copy would throw.
    std::filesystem::copy_file(kSample / name, aircraft / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
  host::SetSimRoot(root);
  PerformanceModel model;
  for (auto _ : state) {
    std::memset(&model, 0, sizeof model);
    acsys::BuildPerformanceModel(&model);
    benchmark::DoNotOptimize(model.staticThrust);
  }
  std::filesystem::remove_all(root);
}
BENCHMARK(BuildModelFromSimulatorFolder);

}  // namespace
