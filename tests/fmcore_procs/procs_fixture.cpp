/*
 * Gives each test its own temporary simulator folder and a freshly reset module, and offers
 * helpers to build and compare small routes. SetUp makes the folder current, which has to happen
 * before LoadProcedures because the library and its files are opened by relative paths.
 * LoadSampleWorld and LoadProcedures are separate steps, so a test can run without the database or
 * without the library. TearDown undoes all of it in the shared module state.
 */
#include "procs_fixture.h"

#include "common/procedures/proclib_interface.h"
#include "fmcore/module/module_reset.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/navdb/nav_database.h"
#include "fmcore/route/procedures/page_lists.h"
#include "fmcore/state/fmc_module_state.h"
#include "host/win/host.h"
#include "tests/support/bytes.h"
#include "tests/support/test_paths.h"

namespace procstest {

namespace fs = std::filesystem;

void SimFolderTest::SetUp() {
  host::Reset();
  ResetFmcModule(Fmc());
  FreeNavDatabase(Fmc().navDb);
  folder_.MakeCurrent();
  fs::create_directories(NavFolder());
}

void SimFolderTest::TearDown() {
  // Has to come before the module reset, while the module still holds the pointers to these lists.
  FreeAllPageLists(Fmc().pageLists);
  FmcModule& m = Fmc();
  if (m.proclibHandle != nullptr) FreeLibrary(m.proclibHandle);
  m.proclibHandle = nullptr;
  // The entry points into the library's code, so it must not outlive the unload.
  m.getXmlFileInfoEntry = nullptr;
  ResetFmcModule(Fmc());
  FreeNavDatabase(Fmc().navDb);
}

void SimFolderTest::WriteFile(const fs::path& relative, const std::string& bytes) {
  avtest::WriteFileBytes(Root() / relative, bytes);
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
  // Puts the library file into the folder; LoadLibraryA would find nothing there otherwise.
  folder_.InstallProclib();
  FmcModule& m = Fmc();
  m.proclibHandle = LoadLibraryA(".\\gauges\\MRVN\\proclib.gau");
  ASSERT_NE(m.proclibHandle, nullptr);
  auto init = reinterpret_cast<InitXmlFmcProc>(GetProcAddress(m.proclibHandle, "InitXMLFMC"));
  ASSERT_NE(init, nullptr);
  // The library must accept its files before the query entry is stored, so a failed start leaves
  // that entry unset.
  ASSERT_EQ(init(".\\Marovan Didededivod\\navdata\\ProceduresDB.xml", ".\\Marovan Didededivod\\navdata\\FMC.xsd"), 1);
  m.getXmlFileInfoEntry = reinterpret_cast<GetXmlFileInfoProc>(GetProcAddress(m.proclibHandle, "GetXMLFileInfo"));
  ASSERT_NE(m.getXmlFileInfoEntry, nullptr);
}

// The pointers still belong to the route and are valid only until its legs are cleared or deleted.
std::vector<const RouteLeg*> Legs(const RouteRecord& route) {
  std::vector<const RouteLeg*> legs;
  for (const RouteLeg* l = FirstLeg(route.legs); l != nullptr; l = l->next) legs.push_back(l);
  return legs;
}

std::vector<std::string> LegNames(const RouteRecord& route) {
  std::vector<std::string> names;
  // A discontinuity shows as a dash, whatever name the leg carries.
  for (const RouteLeg* l : Legs(route)) names.emplace_back(l->discontinuity ? "-" : l->name);
  return names;
}

void MakeRoute(RouteRecord& route, std::initializer_list<const char*> names) {
  double lat = 40.0;
  // The latitude is raised before use, so the first leg lies at 41 and the second at 42. The legs
  // belong to the route, and the caller clears it.
  for (const char* name : names) AppendLeg(route, lat += 1.0, -120.0, 0.0f, name);
}

}  // namespace procstest
