#include "setupdesk/core/load_state.h"

namespace setupdesk {

LoadState MakeLoadState(std::filesystem::path folder, bool siblingFolderMode) {
  LoadState s;
  s.programFolder = std::move(folder);
  s.SiblingFolderMode = siblingFolderMode;
  // Index 0 exists for both arrays, as after reading an empty Seating.cfg.
  s.seats.resize(1);
  s.seatResetWeights.resize(1);
  s.holds.resize(kHoldCount);
  return s;
}

}  // namespace setupdesk
