#include "nav_world_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "fmcore/core/navdb/nav_database.h"
#include "host/win/host.h"

namespace navtest {

namespace fs = std::filesystem;

void NavWorldTest::SetUp() {
  FreeNavDatabase();
  std::string pattern = (fs::temp_directory_path() / "navdb-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  root_ = pattern;
  host::SetSimRoot(root_);
  fs::create_directories(NavFolder());
}

void NavWorldTest::TearDown() {
  FreeNavDatabase();
  std::error_code ec;
  fs::remove_all(root_, ec);
}

void NavWorldTest::WriteNavFile(const std::string& name, const std::string& bytes) {
  std::ofstream out(NavFolder() / name, std::ios::binary);
  out << bytes;
}

void NavWorldTest::CopySampleWorld() {
  for (const char* name : {"wpNavAPT.txt", "wpNavAID.txt", "wpNavFIX.txt", "wpNavRTE.txt", "airports.dat"})
    fs::copy_file(fs::path(SampleWorldFolder()) / name, NavFolder() / name,
                  fs::copy_options::overwrite_existing);
}

void NavWorldTest::LoadSampleWorld() {
  CopySampleWorld();
  LoadNavAirports();
  LoadNavaids();
  LoadNavFixes();
}

std::string JoinLines(std::initializer_list<std::string> lines, const std::string& end) {
  std::string out;
  for (const std::string& l : lines) out += l + end;
  return out;
}

std::string SampleWorldFolder() {
  const char* src = std::getenv("AV_SOURCE_DIR");
  return std::string(src ? src : ".") + "/data/navdata";
}

std::string ReadFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace navtest
