// The two simulator folders the navigation benchmarks compare: one with a
// world-scale database made by worldgen, one with the small sample world, both
// holding the same 100-waypoint company route and flight plan and the same
// 50-fix airway (at the end of the airway file), so only the size of the data
// differs. Made once, on first use, in temporary folders. For growth, worlds of
// other scales (half and twice the world) are made the same way.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "fmcore/state/nav_database_state.h"
#include "world_generator.h"

namespace navbench {

inline constexpr const char* kLongAirway = "Z50";

class BenchWorld {
 public:
  // scale multiplies the generated world's counts (worldScale only).
  explicit BenchWorld(bool worldScale, double scale = 1.0);
  ~BenchWorld();
  BenchWorld(const BenchWorld&) = delete;
  BenchWorld& operator=(const BenchWorld&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path NavFolder() const;
  std::filesystem::path FlightPlanFolder() const;
  // The three database files, and their size together.
  const std::vector<std::filesystem::path>& Files() const { return files_; }
  uint64_t FileBytes() const { return fileBytes_; }
  // Makes this folder the simulator folder.
  void Enter() const;
  // This world's database, loaded on first use (kept apart from the module's).
  NavDatabase& Database();
  const worldgen::WorldSummary& Summary() const { return summary_; }

 private:
  std::filesystem::path root_;
  std::vector<std::filesystem::path> files_;
  uint64_t fileBytes_ = 0;
  worldgen::WorldSummary summary_;
  NavDatabase db_{};
  bool loaded_ = false;
};

BenchWorld& WorldScale();
// The generated world at scale times its size; WorldAtScale(1.0) is WorldScale().
BenchWorld& WorldAtScale(double scale);
BenchWorld& SampleWorld();

}  // namespace navbench
