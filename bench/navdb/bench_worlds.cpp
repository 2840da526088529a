/*
 * Builds a simulator folder under the temporary directory, fills it with generated or sample
 * navigation files, and deletes it with its BenchWorld. The constructor does the file work; the
 * database is loaded when Database() is first called, which also enters the folder. WorldAtScale
 * and SampleWorld keep their worlds in function statics, so callers share them.
 */
#include "bench_worlds.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "fmcore/nav/navdb/nav_database.h"
#include "host/win/host.h"

namespace navbench {
namespace fs = std::filesystem;

namespace {

fs::path TempRoot(const char* stem) {
  std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
  // mkdtemp replaces the X's inside pattern itself, so the string returned names the folder just
  // made.
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

// Fixes of the generated world spread along one airway, the same lines in both
// worlds: the airway entry then differs only by where the file puts it.
void AppendLongAirway(const fs::path& file, const fs::path& generatedFixes) {
  std::ifstream in(generatedFixes);
  std::string before;
  {
    std::ifstream existing(file, std::ios::binary);
    before.assign(std::istreambuf_iterator<char>(existing), std::istreambuf_iterator<char>());
  }
  std::ofstream out(file, std::ios::app | std::ios::binary);
  if (!before.empty() && before.back() != '\n') out << "\r\n";  // the sample's last line has no line end
  std::string line;
  int seq = 0;
  for (int n = 0; seq < 50 && std::getline(in, line); ++n) {
    if (n % 97 != 0 || line.size() < 50) continue;
    ++seq;
    out << kLongAirway << ' ' << seq << ' ' << line.substr(24, 5) << ' ' << line.substr(29, 10) << ' '
        << line.substr(39, 11) << "\r\n";
  }
}

}  // namespace

BenchWorld::BenchWorld(bool worldScale, double scale) : root_(TempRoot(worldScale ? "navbench-world" : "navbench-sample")) {
  fs::create_directories(NavFolder());
  fs::create_directories(FlightPlanFolder());
  // The world is generated in both cases: the sample folder takes its route files.
  const fs::path generated = worldScale ? NavFolder() : root_ / "generated";
  fs::create_directories(generated);
  worldgen::WorldOptions options;
  options.flightPlanFolder = worldScale ? FlightPlanFolder() : generated;
  // The sample case generates at 1.0 whatever scale was passed, so its route and airway match
  // those of WorldScale().
  options.scale = worldScale ? scale : 1.0;
  std::string error;
  if (!worldgen::GenerateWorld(generated, options, &summary_, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::abort();
  }
  if (!worldScale) {
    const fs::path sample = fs::path(AV_SOURCE_DIR) / "data" / "navdata";
    for (const char* name : {"wpNavAPT.txt", "wpNavAID.txt", "wpNavFIX.txt", "wpNavRTE.txt"})
      fs::copy_file(sample / name, NavFolder() / name, fs::copy_options::overwrite_existing);
    const std::string route = worldgen::kWorldRouteName;
    fs::create_directories(NavFolder() / "FlightPlans");
    fs::copy_file(generated / "FlightPlans" / (route + ".rte"), NavFolder() / "FlightPlans" / (route + ".rte"));
    fs::copy_file(generated / (route + ".pln"), FlightPlanFolder() / (route + ".pln"));
  }
  // Comes after the copying, which would otherwise replace the airway file and lose the added
  // lines. The fixes come from the generated folder even for the sample world.
  AppendLongAirway(NavFolder() / "wpNavRTE.txt", generated / "wpNavFIX.txt");
  for (const char* name : {"wpNavAPT.txt", "wpNavAID.txt", "wpNavFIX.txt"}) {
    files_.push_back(NavFolder() / name);
    fileBytes_ += fs::file_size(NavFolder() / name);
  }
}

BenchWorld::~BenchWorld() {
  FreeNavDatabase(db_);
  std::error_code ec;
  fs::remove_all(root_, ec);
}

fs::path BenchWorld::NavFolder() const { return root_ / "Marovan Didededivod" / "navdata"; }
fs::path BenchWorld::FlightPlanFolder() const { return root_ / "FLIGHTS" / "Marovan Didededivod B767-300ER"; }

void BenchWorld::Enter() const { host::SetSimRoot(root_); }

NavDatabase& BenchWorld::Database() {
  // A later call skips Enter(), so it does not switch the simulator folder back if another world
  // was entered since.
  if (!loaded_) {
    Enter();
    LoadNavAirports(db_);
    LoadNavaids(db_);
    LoadNavFixes(db_);
    loaded_ = true;
  }
  return db_;
}

BenchWorld& WorldScale() { return WorldAtScale(1.0); }

BenchWorld& WorldAtScale(double scale) {
  static std::map<double, std::unique_ptr<BenchWorld>> worlds;
  // A new scale gets an empty pointer here, filled below. Keys match only when exactly equal, as
  // 10 / 10.0 does with the 1.0 of WorldScale().
  std::unique_ptr<BenchWorld>& world = worlds[scale];
  if (!world) world = std::make_unique<BenchWorld>(true, scale);
  return *world;
}

BenchWorld& SampleWorld() {
  static BenchWorld world(false);
  return world;
}

}  // namespace navbench
