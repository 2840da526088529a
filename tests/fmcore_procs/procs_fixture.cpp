#include "procs_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/procedures/proclib_interface.h"
#include "fmcore/module/module_reset.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/navdb/nav_database.h"
#include "fmcore/route/procedures/page_lists.h"
#include "fmcore/state/fmc_module_state.h"
#include "host/win/host.h"
#include "tests/support/test_paths.h"

namespace procstest {

namespace fs = std::filesystem;

void SimFolderTest::SetUp() {
  host::Reset();
  ResetFmcModule(Fmc());
  FreeNavDatabase(Fmc().navDb);
  std::string pattern = (fs::temp_directory_path() / "procs-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  root_ = pattern;
  host::SetSimRoot(root_);
  fs::create_directories(NavFolder());
}

void SimFolderTest::TearDown() {
  FreeAllPageLists(Fmc().pageLists);
  FmcModule& m = Fmc();
  if (m.proclibHandle != nullptr) FreeLibrary(m.proclibHandle);
  m.proclibHandle = nullptr;
  m.getXmlFileInfoEntry = nullptr;
  ResetFmcModule(Fmc());
  FreeNavDatabase(Fmc().navDb);
  std::error_code ec;
  fs::remove_all(root_, ec);
}

void SimFolderTest::WriteFile(const fs::path& relative, const std::string& bytes) {
  fs::create_directories((root_ / relative).parent_path());
  std::ofstream out(root_ / relative, std::ios::binary);
  out << bytes;
}

void SimFolderTest::LoadSampleWorld() {
  for (const auto& e : fs::directory_iterator(avtest::SourceDir() / "data" / "navdata"))
    fs::copy_file(e.path(), NavFolder() / e.path().filename(), fs::copy_options::overwrite_existing);
  LoadNavAirports(Fmc().navDb);
  LoadNavaids(Fmc().navDb);
  LoadNavFixes(Fmc().navDb);
}

void SimFolderTest::LoadProcedures() {
  for (const auto& e : fs::directory_iterator(avtest::SourceDir() / "data" / "procedures"))
    fs::copy_file(e.path(), NavFolder() / e.path().filename(), fs::copy_options::overwrite_existing);
  fs::create_directories(root_ / "gauges" / "MRVN");
  fs::copy_file(avtest::ModuleDir() / "proclib.so", root_ / "gauges" / "MRVN" / "proclib.gau",
                fs::copy_options::overwrite_existing);
  FmcModule& m = Fmc();
  m.proclibHandle = LoadLibraryA(".\\gauges\\MRVN\\proclib.gau");
  ASSERT_NE(m.proclibHandle, nullptr);
  auto init = reinterpret_cast<InitXmlFmcProc>(GetProcAddress(m.proclibHandle, "InitXMLFMC"));
  ASSERT_NE(init, nullptr);
  ASSERT_EQ(init(".\\Marovan Didededivod\\navdata\\ProceduresDB.xml", ".\\Marovan Didededivod\\navdata\\FMC.xsd"), 1);
  m.getXmlFileInfoEntry = reinterpret_cast<GetXmlFileInfoProc>(GetProcAddress(m.proclibHandle, "GetXMLFileInfo"));
  ASSERT_NE(m.getXmlFileInfoEntry, nullptr);
}

std::vector<const RouteLeg*> Legs(const RouteRecord& route) {
  std::vector<const RouteLeg*> legs;
  for (const RouteLeg* l = FirstLeg(route.legs); l != nullptr; l = l->next) legs.push_back(l);
  return legs;
}

std::vector<std::string> LegNames(const RouteRecord& route) {
  std::vector<std::string> names;
  for (const RouteLeg* l : Legs(route)) names.emplace_back(l->discontinuity ? "-" : l->name);
  return names;
}

void MakeRoute(RouteRecord& route, std::initializer_list<const char*> names) {
  double lat = 40.0;
  for (const char* name : names) AppendLeg(route, lat += 1.0, -120.0, 0.0f, name);
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace procstest
