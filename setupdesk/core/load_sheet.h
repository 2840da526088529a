// 767LoadSheet.txt: the text load sheet written at the end of every save.
#pragma once

#include <string>

#include "setupdesk/core/load_state.h"

namespace setupdesk {

class FileStore;

// The 22 lines, each ending in CR LF, from the last recalculation's values.
std::string BuildLoadSheet(const LoadState& s);
// Replaces the load sheet of the state's build (LoadSheetPath) in one step, so a
// failure leaves the old sheet whole. False when it could not be written.
bool WriteLoadSheet(const LoadState& s, FileStore& store);

}  // namespace setupdesk
