// The INI routines every file access of the loading program goes through, on the
// project's one INI implementation (host::IniFile). An IniDocument holds one file
// in memory: reads come from it, writes edit it, and Commit replaces the file once,
// so a file is never left half-edited.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "host/win/ini.h"

namespace setupdesk {

class FileStore;

// Longest value ReadIniString gives (a 255-character buffer with its terminator).
inline constexpr size_t kIniValueMax = 254;

// Section, key and value a profile file can hold on one line: no CR, LF or NUL, a
// non-empty section without ']' and a non-empty key without '='.
bool IsWritableIniEntry(std::string_view section, std::string_view key, std::string_view value);

class IniDocument {
 public:
  IniDocument(std::filesystem::path file, FileStore& store);
  explicit IniDocument(std::filesystem::path file);

  const std::filesystem::path& File() const { return file_; }
  // The file was there and read.
  bool Found() const { return found_; }

  // 0 for a missing key or a value that does not start with a number.
  int32_t ReadIniInt(std::string_view section, std::string_view key) const;
  bool HasSection(std::string_view section) const { return ini_.HasSection(section); }
  // Trimmed, at most kIniValueMax characters, empty when missing.
  std::string ReadIniString(std::string_view section, std::string_view key) const;
  // Refuses (false, nothing changed) what IsWritableIniEntry refuses.
  bool WriteIniString(std::string_view section, std::string_view key, std::string_view value);

  bool Dirty() const { return dirty_; }
  // Writes the edited document over the file; true when there was nothing to write.
  bool Commit();
  const std::string& Text() const { return ini_.Text(); }

 private:
  std::filesystem::path file_;
  FileStore* store_;
  host::IniFile ini_;
  bool found_ = false;
  bool dirty_ = false;
};

// One-shot forms: each reads the file afresh; the write replaces the file at once.
int32_t ReadIniInt(std::string_view section, std::string_view key, const std::filesystem::path& file);
std::string ReadIniString(std::string_view section, std::string_view key,
                          const std::filesystem::path& file);
bool WriteIniString(std::string_view section, std::string_view key, std::string_view value,
                    const std::filesystem::path& file);

// Stores v into an int16 field only when it fits, as an overflowing assignment
// would have failed and left the field alone. True when stored.
bool AssignInt16(int32_t v, int16_t& field);

}  // namespace setupdesk
