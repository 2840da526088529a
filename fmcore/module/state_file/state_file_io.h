// Whole-file reads and writes of the FMC state file. A write goes to a temporary
// file beside the target and is moved over it, so the target is either the old
// file or the new one, never half of one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// False when the file could not be written whole or moved into place; the
// temporary file is removed and the target left as it was.
bool WriteWholeFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes);

// The file's bytes (at most STATE_FILE_READ_LIMIT of them; later bytes are
// never part of a state file); nullopt when it cannot be opened or read.
inline constexpr uint32_t STATE_FILE_READ_LIMIT = 16u << 20;
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path);

// Whether anything stands at the path (a missing file is a first run, not a
// refused one).
bool StateFilePresent(const std::string& path);
