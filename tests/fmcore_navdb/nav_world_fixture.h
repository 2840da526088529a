// A simulator folder in a temporary directory with the navigation data folder in
// it, for tests that load the database. The database is freed at the end.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/bytes.h"
#include "tests/support/sim_folder.h"

namespace navtest {

class NavWorldTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the bytes as a file of the navigation data folder.
  void WriteNavFile(const std::string& name, const std::string& bytes);
  // Copies the sample world from data/navdata.
  void CopySampleWorld();
  // Copies the sample world and loads all three files.
  void LoadSampleWorld();
  std::filesystem::path NavFolder() const { return folder_.NavFolder(); }

 private:
  avtest::TempSimFolder folder_{"navdb"};
};

// Lines joined with the given line end, the last one too.
std::string JoinLines(std::initializer_list<std::string> lines, const std::string& end = "\n");
std::string SampleWorldFolder();
using avtest::ReadFileBytes;
// Lines of a text file without their line ends.
std::vector<std::string> FileLines(const std::filesystem::path& path);
// What is out of order in a navigation data folder: wpNavAPT.txt by ICAO code and
// designator, the navaid, fix and airport reference files by latitude; "" when
// all is in order.
std::string SortingProblems(const std::filesystem::path& folder);

}  // namespace navtest
