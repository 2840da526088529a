// INI files with Windows profile semantics, on native paths. The profile functions
// of windows.h sit on this, and so does everything else in the project that reads
// or edits an INI-style file (Aircraft.cfg, Seating.cfg, B767-300.ini ...).
//
// - Section and key names compare case-insensitively; the first match wins.
// - Values are trimmed of spaces and tabs; one pair of matching quotes is stripped.
// - Lines that are neither "[section]" nor "key=value" are kept but ignored.
// - An edit replaces the value of the first matching key in place, or appends the
//   key at the end of the first matching section, or appends a new section; every
//   other byte, and the file's line ends (CRLF or LF), stay as they were.
// - Save writes a temporary file in the same folder and renames it over the old
//   one, so a failed save leaves the old file whole.
// - The document keeps an index of its lines, sections and keys, so a lookup costs
//   the same in a large file as in a small one. Set updates it with its edit (a
//   save writes hundreds of keys into one file); Remove and new sections rebuild it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace host {

class IniFile {
 public:
  IniFile() = default;
  // Reads the file; a missing file gives an empty document and returns false.
  bool Load(const std::filesystem::path& path);
  void LoadText(std::string text);

  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  // The same value as Get, as a view into the document (valid until it changes).
  std::optional<std::string_view> GetView(std::string_view section, std::string_view key) const;
  std::string GetString(std::string_view section, std::string_view key,
                        std::string_view def) const;
  // Windows GetPrivateProfileInt: leading optional sign and digits; def when the key
  // is missing; 0 when the value does not start with a number.
  int GetInt(std::string_view section, std::string_view key, int def) const;
  bool HasSection(std::string_view section) const;
  std::vector<std::string> Sections() const;
  std::vector<std::string> Keys(std::string_view section) const;

  // False (document unchanged) for a name that could not be read back: an empty
  // key, a key holding '=' or starting with ';' or '[', a section holding ']', or
  // a line break in either. Line breaks inside the value become spaces.
  bool Set(std::string_view section, std::string_view key, std::string_view value);
  // Removes the first matching key line; false when there was none.
  bool Remove(std::string_view section, std::string_view key);
  // Removes the first matching section, header to the line before the next header.
  bool RemoveSection(std::string_view section);

  // Whole document as it would be written.
  const std::string& Text() const { return text_; }
  bool Save(const std::filesystem::path& path) const;

  // One physical line of the document: [begin, end) is its content, next is where
  // the following line starts (end + the length of its line break).
  struct Line {
    size_t begin;
    size_t end;
    size_t next;
  };

 private:
  struct Section {
    std::string name;  // as written, trimmed
    size_t header;     // index of its header line
    size_t endLine;    // one past its last line
    size_t lastFilled;  // its last line that is not blank (the header when all are)
    // Lower-case key name -> index of its first line in the section.
    std::unordered_map<std::string, size_t> keys;
  };

  void Reindex();
  void CountBreak(const Line& line, int sign);
  std::string_view NewLineBreak() const;
  void ShiftLines(size_t first, ptrdiff_t delta);
  void InsertKeyLine(size_t owner, size_t at, const Line& line, std::string_view lowerKey);
  const Section* FindSection(std::string_view section) const;
  // Index of the first line of `key` in the section; npos when there is none.
  size_t FindKey(const Section& section, std::string_view key) const;

  std::string text_;
  std::vector<Line> lines_;
  std::vector<Section> sections_;
  // Lower-case section name -> its first section in sections_.
  std::unordered_map<std::string, size_t> sectionByName_;
  // Lines ending in CRLF and in LF alone: new lines take the more common break.
  size_t crlfBreaks_ = 0;
  size_t lfBreaks_ = 0;
};

// The whole file as bytes; false (out empty) when it cannot be read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& out);

// Leading-integer read used by the profile functions ("12abc" -> 12, "x" -> 0).
int LeadingInt(std::string_view s);

}  // namespace host
