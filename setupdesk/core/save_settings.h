// Saving the load (Seating.cfg, Aircraft.cfg, load sheet) and the reset to the
// product defaults. Every file is attempted; the report names what failed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "setupdesk/core/load_state.h"

namespace setupdesk {

class FileStore;

struct SaveReport {
  // Why nothing was written (SaveBlockers); empty when the save went ahead.
  std::vector<std::string> refused;
  std::vector<std::filesystem::path> notWritten;
  // Aircraft.cfg lines left as they were, each with its reason.
  std::vector<std::string> linesLeft;
  bool loadSheetWritten = true;
  bool AllWritten() const { return refused.empty() && notWritten.empty(); }
  // Everything written as documented.
  bool Complete() const { return AllWritten() && linesLeft.empty(); }
};

// WriteSeatingConfig, WriteAircraftConfig, then WriteLoadSheet; nothing at all when
// SaveBlockers names a reason.
SaveReport SaveSettings(LoadState& s, FileStore& store);
// Default seat and hold weights, "Long Haul Flight", then SaveSettings.
SaveReport ResetToDefaults(LoadState& s, FileStore& store);

}  // namespace setupdesk
