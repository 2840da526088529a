// The legs a flight passes: the flown route's leg 1 each time it changes, with
// the time it became leg 1, kept beside the route's leg list as it stood when
// the record started (at activation). The legs passed are every leg 1 seen but
// the present one; they match the list when they are the same names in the
// same order, none skipped and none added.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

struct FlownLeg {
  std::string name;  // "----" for a discontinuity, empty for no leg
  double lat = 0.0, lon = 0.0;
  uint64_t timeMs = 0;  // when it became leg 1 (for the list: when captured)
  // A conditional leg (to an altitude, a DME distance, an intercept ...) ends
  // where the guidance computes it, so its position moves while it is flown.
  bool conditional = false;
  bool operator==(const FlownLeg& o) const { return name == o.name && lat == o.lat && lon == o.lon; }
};

class FlownLegRecord {
 public:
  // Starts afresh: the route's legs now, and its leg 1 as the first entry.
  void Start(std::vector<FlownLeg> legs, uint64_t nowMs);
  void Stop() { recording_ = false; }
  bool Recording() const { return recording_; }
  // Once a frame: the route's leg 1 now (nullopt: no leg). A leg 1 other than
  // the last entry's (name or position; a conditional leg by its name alone)
  // is a new entry; no leg ends the record once with an empty entry.
  void Observe(const std::optional<FlownLeg>& leg1, uint64_t nowMs);

  const std::vector<FlownLeg>& Captured() const { return captured_; }
  // Every leg 1 seen, in order; the last is the present one (empty name: none).
  const std::vector<FlownLeg>& Leg1History() const { return history_; }
  // The legs left behind: every entry but the present leg 1.
  std::vector<std::string> PassedNames() const;
  std::vector<std::string> CapturedNames() const;

  // Lines for the log: the list, each leg 1 with its time, the legs passed.
  std::vector<std::string> Describe() const;

 private:
  bool recording_ = false;
  std::vector<FlownLeg> captured_;
  std::vector<FlownLeg> history_;
};

// "A B C", or "(none)" for no names.
std::string JoinNames(const std::vector<std::string>& names);

}  // namespace sim
