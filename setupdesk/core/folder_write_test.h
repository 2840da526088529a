// The start-up check that the program folder can be written.
#pragma once

#include <filesystem>

namespace setupdesk {

// Creates a test file in the folder (never opening an existing one: the usual name
// "mrvntest.txt" first, a unique name when that is taken), writes one line, closes
// and deletes it. Only the file created here is deleted. False when any step fails.
bool CheckFolderWritable(const std::filesystem::path& folder);

}  // namespace setupdesk
