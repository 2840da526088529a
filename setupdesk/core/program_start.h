// The start-up work of the loading program that needs no window: the folder write
// check, Seating.cfg, the two probes and the variant count, then the first
// recalculation. The window shows the warnings this reports.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "setupdesk/core/load_state.h"
#include "setupdesk/core/seating_config.h"

namespace setupdesk {

class FileStore;

struct StartReport {
  bool folderWritable = true;     // else show kFolderNotWritableText once
  bool aircraftListRead = true;   // else show kAircraftListError
  SeatingReadResult seating;
  std::vector<std::string> problems;  // StartupProblems: one warning when not empty
};

// Runs on a state made by MakeLoadState for the program folder and build.
StartReport StartProgram(LoadState& s, FileStore& store);

}  // namespace setupdesk
