// A sound service for tests: plays are recorded by resource name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "acsys/gpws/aural_channels.h"

// Control receives no pointer back to its recorder and finds it through one static pointer, so
// keep a single recorder alive at a time.
class AuralRecorder {
 public:
  AuralRecorder() { current_ = this; }
  ~AuralRecorder() { current_ = nullptr; }
  static int32_t Control(void*, int32_t* handle, int32_t*, int32_t op, const char* name, int32_t) {
    if (current_ == nullptr) return 0;
    if (op == SOUND_OP_REGISTER) {
      // Handles are positions in names_ counted from 1: the first sound gets 1 and plays as
      // names_[0], so a zeroed handle plays nothing.
      current_->names_.push_back(name);
      *handle = static_cast<int32_t>(current_->names_.size());
    } else if (op == SOUND_OP_PLAY && *handle >= 1 && *handle <= static_cast<int32_t>(current_->names_.size())) {
      current_->played_.push_back(current_->names_[*handle - 1]);
    } else if (op == SOUND_OP_STOP) {
      ++current_->stops_;
    }
    return 1;
  }
  // Swapping with an empty vector clears played_, so each call returns only the plays since the
  // last.
  std::vector<std::string> TakePlayed() {
    std::vector<std::string> p;
    p.swap(played_);
    return p;
  }
  const std::vector<std::string>& Registered() const { return names_; }
  int Stops() const { return stops_; }

 private:
  static inline AuralRecorder* current_ = nullptr;
  std::vector<std::string> names_;
  std::vector<std::string> played_;
  int stops_ = 0;
};
