// Helpers shared by the loading program's core tests: temporary aircraft folders,
// fixtures, golden files, a scripted random source and a store that refuses writes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "setupdesk/core/file_store.h"
#include "setupdesk/core/load_generator.h"
#include "setupdesk/core/load_state.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_folder.h"

namespace setupdesk::test {

std::filesystem::path FixturePath(const std::string& name);
using avtest::ReadFileBytes;
using avtest::WriteFileBytes;
// Every regular file below the folder, by relative path, with its bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder);

// Compares with tests/setupdesk_core/golden/<name>; AV_UPDATE_GOLDEN=1 rewrites it.
void ExpectGolden(const std::string& actual, const std::string& name);

// A temporary tree: <root>/prog (the program folder) and, when asked, the sibling
// aircraft folder <root>/MRVN_B763.
class AircraftTree {
 public:
  explicit AircraftTree(bool withSibling = true);

  const std::filesystem::path& Root() const { return root_.Path(); }
  std::filesystem::path Program() const { return root_ / "prog"; }
  std::filesystem::path Sibling() const { return root_ / "MRVN_B763"; }
  // Copies the fixture Seating.cfg and Aircraft.cfg files into the folders.
  void InstallFixtures();

 private:
  avtest::TempFolder root_{"setupdesk"};
};

// Draws from a script; running past its end fails the test.
class ScriptedRandom {
 public:
  explicit ScriptedRandom(std::vector<double> draws);
  RandomSource Source();
  size_t Used() const { return *used_; }

 private:
  std::vector<double> draws_;
  std::shared_ptr<size_t> used_;
};

// Reads from disk; refuses to write any file below `folder`. Stands in for a
// read-only folder, which permission bits cannot give when the tests run as root.
class RefusingStore : public DiskFileStore {
 public:
  explicit RefusingStore(std::vector<std::filesystem::path> folders);

 protected:
  bool WriteTemporary(int fd, const std::filesystem::path& file, std::string_view bytes) override;

 private:
  std::vector<std::filesystem::path> folders_;
};

// A state of `seats` empty zone-A..D seats (types cycling 0..3) and five holds of
// the full-cargo capacities with station texts, as ReadSeatingConfig would leave it
// before the choice.
LoadState MakeTestState(int seats, int16_t passengerWeight = 170);

}  // namespace setupdesk::test
