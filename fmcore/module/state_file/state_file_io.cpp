#include "fmcore/module/state_file/state_file_io.h"

#include <algorithm>

#include "host/win/windows.h"

namespace {

constexpr const char* TEMPORARY_SUFFIX = ".tmp";

bool WriteAll(HANDLE file, const std::vector<uint8_t>& bytes) {
  DWORD written = 0;
  const DWORD size = static_cast<DWORD>(bytes.size());
  return WriteFile(file, bytes.data(), size, &written, nullptr) && written == size;
}

}  // namespace

bool WriteWholeFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string temporary = path + TEMPORARY_SUFFIX;
  HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool written = WriteAll(file, bytes);
  const bool closed = CloseHandle(file) != FALSE;
  if (written && closed && MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  DeleteFileA(temporary.c_str());
  return false;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  DWORD high = 0;
  const DWORD low = GetFileSize(file, &high);
  if (low == INVALID_FILE_SIZE) {
    CloseHandle(file);
    return std::nullopt;
  }
  const DWORD size = high != 0 ? STATE_FILE_READ_LIMIT : std::min<DWORD>(low, STATE_FILE_READ_LIMIT);
  std::vector<uint8_t> bytes(size);
  DWORD read = 0;
  const bool ok = ReadFile(file, bytes.data(), size, &read, nullptr) != FALSE;
  CloseHandle(file);
  if (!ok) return std::nullopt;
  bytes.resize(read);
  return bytes;
}

bool StateFilePresent(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
