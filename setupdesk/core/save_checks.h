// What keeps a save from being right: the files it needs that are missing, cannot be
// read or are no aircraft configuration, what Seating.cfg got wrong, and the files it
// would have to replace but may not. The program tells the user at start and refuses
// the save while any remain.
#pragma once

#include <string>
#include <vector>

#include "setupdesk/core/load_state.h"

namespace setupdesk {

class FileStore;

// Seating.cfg and the Aircraft.cfg files of the build that are missing or unreadable,
// and each Aircraft.cfg without the section of its first aircraft variant.
std::vector<std::string> UnusableFiles(const LoadState& s, const FileStore& store);
// For the start-up message: the unusable files, then Seating.cfg's own problems.
std::vector<std::string> StartupProblems(const LoadState& s, const FileStore& store);
// Why a save must write nothing now; empty when it may go ahead.
std::vector<std::string> SaveBlockers(const LoadState& s, const FileStore& store);

}  // namespace setupdesk
