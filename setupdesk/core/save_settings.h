// Saving the load (Seating.cfg, Aircraft.cfg, load sheet) and the reset to the
// product defaults. Every file is attempted; the report names what failed.
#pragma once

#include <filesystem>
#include <vector>

#include "setupdesk/core/load_state.h"

namespace setupdesk {

class FileStore;

struct SaveReport {
  std::vector<std::filesystem::path> notWritten;
  bool loadSheetWritten = true;
  bool AllWritten() const { return notWritten.empty(); }
};

// WriteSeatingConfig, WriteAircraftConfig, then WriteLoadSheet.
SaveReport SaveSettings(LoadState& s, FileStore& store);
// Default seat and hold weights, "Long Haul Flight", then SaveSettings.
SaveReport ResetToDefaults(LoadState& s, FileStore& store);

}  // namespace setupdesk
