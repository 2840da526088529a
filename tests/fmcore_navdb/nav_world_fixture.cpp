/*
 * Prepares a temporary simulator folder for each test, fills it with sample or test-made files and
 * runs the loaders on the shared database in Fmc().navDb. The free functions read text files as
 * lines and check their sorting. A test writes or copies its files after SetUp has created the
 * folder and before it calls a loader.
 */
#include "nav_world_fixture.h"

#include <sstream>

#include "fmcore/nav/navdb/airport_runway_codec.h"
#include "fmcore/nav/navdb/nav_database.h"
#include "tests/support/test_paths.h"
#include "fmcore/state/fmc_module_state.h"

namespace navtest {

namespace fs = std::filesystem;

// Frees first because the database outlives a single test and may still hold records. The loaders
// are given no path, so the temporary folder is made current before a test can load.
void NavWorldTest::SetUp() {
  FreeNavDatabase(Fmc().navDb);
  folder_.MakeCurrent();
  fs::create_directories(NavFolder());
}

void NavWorldTest::TearDown() { FreeNavDatabase(Fmc().navDb); }

void NavWorldTest::WriteNavFile(const std::string& name, const std::string& bytes) {
  avtest::WriteFileBytes(NavFolder() / name, bytes);
}

// Replaces files of the same name, so a sample file wins over one the test wrote earlier.
void NavWorldTest::CopySampleWorld() {
  for (const char* name : {"wpNavAPT.txt", "wpNavAID.txt", "wpNavFIX.txt", "wpNavRTE.txt", "airports.dat"})
    fs::copy_file(fs::path(SampleWorldFolder()) / name, NavFolder() / name,
                  fs::copy_options::overwrite_existing);
}

void NavWorldTest::LoadSampleWorld() {
  CopySampleWorld();
  LoadNavAirports(Fmc().navDb);
  LoadNavaids(Fmc().navDb);
  LoadNavFixes(Fmc().navDb);
}

std::string JoinLines(std::initializer_list<std::string> lines, const std::string& end) {
  std::string out;
  for (const std::string& l : lines) out += l + end;
  return out;
}

std::string SampleWorldFolder() {
  return (avtest::SourceDir() / "data" / "navdata").string();
}

// Splits at line feeds and drops one carriage return from the end of each line. A last line
// without a line end counts, and a line end at the end of the file adds no empty line.
std::vector<std::string> FileLines(const fs::path& path) {
  std::vector<std::string> out;
  std::istringstream in(ReadFileBytes(path));
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out.push_back(l);
  }
  return out;
}

std::string SortingProblems(const fs::path& folder) {
  std::string problems;
  std::string previousKey;
  for (const std::string& line : FileLines(folder / "wpNavAPT.txt")) {
    AirportRunwayRecord r{};
    ParseAirportRunwayLine(line.data(), line.size(), &r);
    std::string key = std::string(r.icao) + r.runway;
    // Only a smaller key is a problem, so equal neighbours pass.
    if (key < previousKey) problems += "wpNavAPT.txt: " + key + " after " + previousKey + "\n";
    previousKey = key;
  }
  // Zero-based offset of the ten-character latitude. In the navaid file 24 characters of name, 5
  // of ident and 4 of type put it at 33; the fix file has no type, which gives 29.
  struct {
    const char* file;
    size_t latColumn;
  } byLatitude[] = {{"wpNavAID.txt", 33}, {"wpNavFIX.txt", 29}, {"airports.dat", 4}};
  for (const auto& f : byLatitude) {
    // Lies below the lowest latitude, -90, so the first line passes.
    double previous = -91;
    for (const std::string& line : FileLines(folder / f.file)) {
      // Blank and comment lines hold no number, and substr or stod would throw on them.
      if (line.empty() || line[0] == ';') continue;
      double lat = std::stod(line.substr(f.latColumn, 10));
      if (lat < previous) problems += std::string(f.file) + ": " + line + "\n";
      // Moves on even after a problem, so each line is judged against its direct neighbour.
      previous = lat;
    }
  }
  return problems;
}

}  // namespace navtest
