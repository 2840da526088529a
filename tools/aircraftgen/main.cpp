// Writes the sample aircraft's Aircraft.cfg and flight-model file into a folder:
//   aircraftgen <folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/aircraft/air_file_codec.h"
#include "sample_aircraft.h"

namespace {

// Writes beside the target and renames, so a failed run leaves no half-written file.
bool WriteFile(const std::filesystem::path& path, const void* data, size_t size) {
  const std::filesystem::path temp = path.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) std::filesystem::remove(temp, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: aircraftgen <folder>\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);

  const std::string cfg = aircraftgen::SampleAircraftCfg();
  const std::vector<uint8_t> air = acsys::EncodeAirFile(aircraftgen::SampleAirModel());
  const std::filesystem::path cfgPath = folder / "Aircraft.cfg";
  const std::filesystem::path airPath = folder / (std::string(aircraftgen::kSimName) + ".air");
  if (!WriteFile(cfgPath, cfg.data(), cfg.size()) || !WriteFile(airPath, air.data(), air.size())) {
    std::fprintf(stderr, "aircraftgen: cannot write into %s\n", folder.string().c_str());
    return 1;
  }
  std::printf("wrote %s and %s\n", cfgPath.string().c_str(), airPath.string().c_str());
  return 0;
}
