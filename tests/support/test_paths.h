// Where a test finds the project's sources and the built modules. ctest sets
// AV_SOURCE_DIR and AV_MODULE_DIR; a test binary started by hand falls back to
// the folders it was configured with.
#pragma once

#include <cstdlib>
#include <filesystem>

namespace avtest {

inline std::filesystem::path PathFromEnv(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return std::filesystem::path(value && *value ? value : fallback);
}

// The project's source folder (data/, host/gfx/fonts.conf ...).
inline std::filesystem::path SourceDir() { return PathFromEnv("AV_SOURCE_DIR", AV_DEFAULT_SOURCE_DIR); }

// The folder the gauge modules and peers are built into.
inline std::filesystem::path ModuleDir() { return PathFromEnv("AV_MODULE_DIR", AV_DEFAULT_MODULE_DIR); }

}  // namespace avtest
