// Saving the load (Seating.cfg, Aircraft.cfg, load sheet) and the reset to the
// product defaults. The files are replaced all together or not at all; the report
// names what kept the save from being written.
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
  // The files that could not be written; when there are any, no file was changed.
  std::vector<std::filesystem::path> notWritten;
  // Aircraft.cfg lines left as they were, each with its reason.
  std::vector<std::string> linesLeft;
  bool loadSheetWritten = true;
  bool AllWritten() const { return refused.empty() && notWritten.empty(); }
  // Everything written as documented.
  bool Complete() const { return AllWritten() && linesLeft.empty(); }
};

// WriteSeatingConfig, WriteAircraftConfig, then WriteLoadSheet, all replaced at once
// when every file could be written; nothing at all when SaveBlockers names a reason
// or a file cannot be written.
SaveReport SaveSettings(LoadState& s, FileStore& store);
// Default seat and hold weights, "Long Haul Flight", then SaveSettings.
SaveReport ResetToDefaults(LoadState& s, FileStore& store);

}  // namespace setupdesk
