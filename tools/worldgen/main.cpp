// worldgen: writes world-scale navigation data files for benchmarks.
//   worldgen [--seed N] [--scale F] [--apt-order key|latitude] OUTPUT_FOLDER
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "world_generator.h"

namespace {

// Hands back the exit code, so main can answer a wrong argument with one return; 2 is kept apart
// from the 1 of a failed run.
int Usage() {
  std::fprintf(stderr, "usage: worldgen [--seed N] [--scale F] [--apt-order key|latitude] OUTPUT_FOLDER\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  worldgen::WorldOptions options;
  const char* folder = nullptr;
  for (int i = 1; i < argc; ++i) {
    // An option given last has no value to take, so it matches none of the branches below and ends
    // at the usage message.
    bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--seed") == 0 && hasValue) {
      options.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--scale") == 0 && hasValue) {
      options.scale = std::strtod(argv[++i], nullptr);
      // The negated form also refuses NaN, which strtod accepts and which fails every comparison.
      // Text that is no number reads as 0 and is refused as well.
      if (!(options.scale > 0 && options.scale <= 10)) return Usage();
    } else if (std::strcmp(argv[i], "--apt-order") == 0 && hasValue) {
      std::string order = argv[++i];
      if (order == "key") options.airportOrder = worldgen::AirportFileOrder::kKey;
      else if (order == "latitude") options.airportOrder = worldgen::AirportFileOrder::kLatitude;
      else return Usage();
    } else if (argv[i][0] != '-' && !folder) {
      folder = argv[i];
    } else {
      return Usage();
    }
  }
  if (!folder) return Usage();
  // The result is not looked at: if the folder could not be made, creating the first file in it
  // fails and gives the message.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  worldgen::WorldSummary s;
  std::string error;
  if (!worldgen::GenerateWorld(folder, options, &s, &error)) {
    std::fprintf(stderr, "worldgen: %s\n", error.c_str());
    return 1;
  }
  std::printf("%d airports (%d runway lines), %d navaids, %d fixes, %d airways (%d lines), %llu bytes\n",
              s.airports, s.runwayLines, s.navaids, s.fixes, s.airways, s.airwayLines,
              static_cast<unsigned long long>(s.bytes));
  return 0;
}
