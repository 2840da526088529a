/*
 * Loads an INI file into memory once, answers reads from that copy and writes it back only on
 * Commit. Edits pass an entry check first and mark the document dirty, which is what makes Commit
 * touch the file. The one-shot functions build a temporary document for each call, so they do not
 * see edits still pending in another IniDocument.
 */
#include "setupdesk/core/ini_routines.h"

#include <limits>

#include "setupdesk/core/file_store.h"
#include "setupdesk/core/text_util.h"

namespace setupdesk {

bool IsWritableIniEntry(std::string_view section, std::string_view key, std::string_view value) {
  auto has_line_break = [](std::string_view t) {
    // The explicit length 3 keeps the NUL in the search set; a plain literal would end before it.
    return t.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
  };
  if (Trim(section).empty() || Trim(key).empty()) return false;
  if (has_line_break(section) || has_line_break(key) || has_line_break(value)) return false;
  if (section.find(']') != std::string_view::npos) return false;
  if (key.find('=') != std::string_view::npos) return false;
  // A key line that starts like a section or a comment would not read back as a key.
  char first = Trim(key).front();
  return first != '[' && first != ';';
}

IniDocument::IniDocument(std::filesystem::path file, FileStore& store)
    : file_(std::move(file)), store_(&store) {
  if (auto bytes = store_->Read(file_)) {
    found_ = true;
    ini_.LoadText(std::move(*bytes));
  }
}

IniDocument::IniDocument(std::filesystem::path file) : IniDocument(std::move(file), DiskFiles()) {}

int32_t IniDocument::ReadIniInt(std::string_view section, std::string_view key) const {
  return ini_.GetInt(section, key, 0);
}

std::string IniDocument::ReadIniString(std::string_view section, std::string_view key) const {
  auto v = ini_.Get(section, key);
  if (!v) return {};
  // The cut comes before the trim, so blanks within the first 254 characters use up part of the
  // limit.
  std::string text = v->substr(0, kIniValueMax);
  for (char& c : text) {
    if (c == '\0') c = ' ';
  }
  return std::string(Trim(text));
}

bool IniDocument::WriteIniString(std::string_view section, std::string_view key,
                                 std::string_view value) {
  if (!IsWritableIniEntry(section, key, value) || !ini_.Set(section, key, value)) return false;
  dirty_ = true;
  return true;
}

bool IniDocument::Commit() {
  if (!dirty_) return true;
  // A failed Replace leaves dirty_ set, so a later Commit tries the write again.
  if (!store_->Replace(file_, ini_.Text())) return false;
  dirty_ = false;
  found_ = true;
  return true;
}

int32_t ReadIniInt(std::string_view section, std::string_view key, const std::filesystem::path& file) {
  return IniDocument(file).ReadIniInt(section, key);
}

std::string ReadIniString(std::string_view section, std::string_view key,
                          const std::filesystem::path& file) {
  return IniDocument(file).ReadIniString(section, key);
}

bool WriteIniString(std::string_view section, std::string_view key, std::string_view value,
                    const std::filesystem::path& file) {
  IniDocument doc(file);
  // A refused entry stops here, and the file is not rewritten.
  return doc.WriteIniString(section, key, value) && doc.Commit();
}

bool AssignInt16(int32_t v, int16_t& field) {
  // A v of 40000 is refused and field keeps its value; 32767 still fits and is stored.
  if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max()) return false;
  field = static_cast<int16_t>(v);
  return true;
}

}  // namespace setupdesk
