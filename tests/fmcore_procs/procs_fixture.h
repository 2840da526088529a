// A temporary simulator folder with the sample world, the sample procedures and
// the procedures library stand-in loaded as the FMC loads it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/fmc/route_record.h"
#include "tests/support/bytes.h"
#include "tests/support/sim_folder.h"

namespace procstest {

class SimFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path Root() const { return folder_.Path(); }
  std::filesystem::path NavFolder() const { return folder_.NavFolder(); }
  void WriteFile(const std::filesystem::path& relative, const std::string& bytes);
  // Copies data/navdata and loads the navigation database.
  void LoadSampleWorld();
  // Copies data/procedures and loads and starts the library.
  void LoadProcedures();

 private:
  avtest::TempSimFolder folder_{"procs"};
};

// Legs of a route from leg 1.
std::vector<const RouteLeg*> Legs(const RouteRecord& route);
std::vector<std::string> LegNames(const RouteRecord& route);
// A route of plain waypoints with the given names (positions 1 degree apart).
void MakeRoute(RouteRecord& route, std::initializer_list<const char*> names);

}  // namespace procstest
