#include "test_support.h"

#include <cstdlib>

#include "setupdesk/core/weight_balance.h"
#include "tests/support/test_paths.h"

namespace setupdesk::test {

namespace fs = std::filesystem;

namespace {

// This folder in the sources: its fixtures and golden files.
fs::path TestFolder() { return avtest::SourceDir() / "tests" / "setupdesk_core"; }

}  // namespace

fs::path FixturePath(const std::string& name) { return TestFolder() / "fixtures" / name; }

std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  if (!fs::exists(folder)) return files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    // Named by where they are found: a link is listed under its own name.
    if (e.is_regular_file()) files[e.path().lexically_relative(folder).string()] = ReadFileBytes(e.path());
  }
  return files;
}

void ExpectGolden(const std::string& actual, const std::string& name) {
  const fs::path golden = TestFolder() / "golden" / name;
  const char* update = std::getenv("AV_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    fs::create_directories(golden.parent_path());
    WriteFileBytes(golden, actual);
  }
  ASSERT_TRUE(fs::exists(golden)) << "missing golden file " << golden;
  EXPECT_EQ(ReadFileBytes(golden), actual) << "differs from " << golden;
}

AircraftTree::AircraftTree(bool withSibling) {
  fs::create_directories(Program());
  if (withSibling) fs::create_directories(Sibling());
}

void AircraftTree::InstallFixtures() {
  fs::copy_file(FixturePath("Seating.cfg"), Program() / "Seating.cfg");
  fs::copy_file(FixturePath("Aircraft.cfg"), Program() / "Aircraft.cfg");
  if (fs::exists(Sibling())) fs::copy_file(FixturePath("SiblingAircraft.cfg"), Sibling() / "Aircraft.cfg");
}

ScriptedRandom::ScriptedRandom(std::vector<double> draws)
    : draws_(std::move(draws)), used_(std::make_shared<size_t>(0)) {}

RandomSource ScriptedRandom::Source() {
  return [draws = draws_, used = used_]() {
    if (*used >= draws.size()) {
      ADD_FAILURE() << "random script exhausted after " << draws.size() << " draws";
      return 0.0;
    }
    return draws[(*used)++];
  };
}

RefusingStore::RefusingStore(std::vector<fs::path> folders) : folders_(std::move(folders)) {}

bool RefusingStore::WriteTemporary(int fd, const fs::path& file, std::string_view bytes) {
  const fs::path target = fs::weakly_canonical(file);
  for (const auto& f : folders_) {
    const fs::path rel = target.lexically_relative(fs::weakly_canonical(f));
    if (!rel.empty() && *rel.begin() != "..") return false;
  }
  return DiskFileStore::WriteTemporary(fd, file, bytes);
}

LoadState MakeTestState(int seats, int16_t passengerWeight) {
  LoadState s = MakeLoadState("/nonexistent/prog", false);
  s.highestSeat = static_cast<int16_t>(seats - 1);
  s.seats.assign(static_cast<size_t>(seats), SeatRecord{});
  for (int i = 0; i < seats; ++i) s.seats[static_cast<size_t>(i)].seatType = static_cast<int16_t>(i % 4);
  s.seatResetWeights.assign(static_cast<size_t>(seats), 0);
  s.highestHold = kHoldCount - 1;
  for (int h = 0; h < kHoldCount; ++h) {
    s.holds[static_cast<size_t>(h)].capacity = kFullHoldWeights[static_cast<size_t>(h)];
    s.holds[static_cast<size_t>(h)].stationText = std::to_string(30 - 15 * h) + ".00, 0.0, -5.0, Hold " +
                                                  std::to_string(h + 1);
  }
  s.passengerWeight = passengerWeight;
  s.maxGrossWeight = 412000;
  return s;
}

}  // namespace setupdesk::test
