/*
 * Keeps the sequence of first legs a route has had. Start copies the route's legs and makes the
 * first history entry through Observe, which later adds an entry when leg 1 differs from the last
 * one. The name lists and log lines are derived from those two vectors, and both stay readable
 * after recording stops.
 */
#include "simhost/flown_legs.h"

#include <cstdio>

namespace sim {
namespace {

std::string Line(const char* what, const FlownLeg& leg) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%s at %.1f s: %s %.5f %.5f", what, leg.timeMs / 1000.0,
                leg.name.empty() ? "(none)" : leg.name.c_str(), leg.lat, leg.lon);
  return buffer;
}

}  // namespace

void FlownLegRecord::Start(std::vector<FlownLeg> legs, uint64_t nowMs) {
  captured_ = std::move(legs);
  for (FlownLeg& leg : captured_) leg.timeMs = nowMs;
  history_.clear();
  // Must be set before the call to Observe, which returns at once while not recording.
  recording_ = true;
  Observe(captured_.empty() ? std::nullopt : std::optional<FlownLeg>(captured_.front()), nowMs);
}

void FlownLegRecord::Observe(const std::optional<FlownLeg>& leg1, uint64_t nowMs) {
  if (!recording_) return;
  // No leg becomes an empty FlownLeg, which equals the one of the next frame, so a gap is entered
  // once however long it lasts.
  FlownLeg now = leg1.value_or(FlownLeg{});
  if (!history_.empty()) {
    const FlownLeg& last = history_.back();
    if (last == now) return;
    if (last.conditional && now.conditional && last.name == now.name) return;
  }
  now.timeMs = nowMs;
  history_.push_back(std::move(now));
}

std::vector<std::string> FlownLegRecord::PassedNames() const {
  std::vector<std::string> names;
  // Written as i + 1 < size so that an empty history does not wrap below zero; the entries A, B,
  // empty give A B.
  for (size_t i = 0; i + 1 < history_.size(); ++i) names.push_back(history_[i].name);
  return names;
}

std::vector<std::string> FlownLegRecord::CapturedNames() const {
  std::vector<std::string> names;
  for (const FlownLeg& leg : captured_) names.push_back(leg.name);
  return names;
}

std::vector<std::string> FlownLegRecord::Describe() const {
  std::vector<std::string> lines;
  lines.push_back("legs at the start: " + JoinNames(CapturedNames()));
  for (const FlownLeg& leg : history_) lines.push_back(Line("leg 1", leg));
  lines.push_back("legs passed: " + JoinNames(PassedNames()));
  return lines;
}

std::string JoinNames(const std::vector<std::string>& names) {
  if (names.empty()) return "(none)";
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
  return text;
}

}  // namespace sim
