#include "fmcore/module/state_file/state_file_paths.h"

#include <cstring>

#include "host/win/windows.h"

namespace {

constexpr const char* FLIGHT_STATE_EXTENSION = ".FMC";

bool FolderReady(const char* path) {
  if (CreateDirectoryA(path, nullptr)) return true;
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

bool MakeStateFileFolders() {
  return FolderReady(STATE_FILE_MAKER_FOLDER) && FolderReady(STATE_FILE_AIRCRAFT_FOLDER);
}

std::string FlightStateFilePath(const char* flightFilePath, size_t size) {
  if (flightFilePath == nullptr || size == 0) return {};
  const size_t length = strnlen(flightFilePath, size);
  if (length == 0 || length == size) return {};
  std::string path(flightFilePath, length);
  // A "." in a folder name is no extension: look in the last component only.
  const size_t lastSeparator = path.find_last_of("\\/");
  const size_t nameStart = lastSeparator == std::string::npos ? 0 : lastSeparator + 1;
  const size_t dot = path.rfind('.');
  if (dot != std::string::npos && dot >= nameStart) path.resize(dot);
  return path + FLIGHT_STATE_EXTENSION;
}
