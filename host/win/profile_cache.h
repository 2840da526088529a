// Internal: the parsed profile files the profile functions read from. A file is
// parsed once and read from memory until it changes: a different inode, size,
// modification or change time, or a write through the profile functions. Not for
// modules.
#pragma once

#include <filesystem>
#include <memory>

#include "host/win/ini.h"

namespace host::detail {

// The document of the file at a native path; null when it is missing or unreadable.
std::shared_ptr<const IniFile> CachedProfile(const std::filesystem::path& path);
// Forgets the file, so that the next read parses it again.
void ForgetProfile(const std::filesystem::path& path);

}  // namespace host::detail
