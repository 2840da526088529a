#include "fmcore/route/procedures/procedure_file_edit.h"

#include <cstdio>
#include <vector>

#include "fmcore/nav/navdb/nav_file_path.h"
#include "fmcore/route/entry_parsing/entry_checks.h"
#include "host/win/windows.h"

namespace {

constexpr const char* kTemporaryName = "tempd.xml";

std::string NavFolderPath(const char* fileName) {
  char path[MAX_PATH];
  return NavDataPath(fileName, path, sizeof path) ? std::string(path) : std::string();
}

// The whole file, or nullopt when it cannot be read or is over the cap.
std::optional<std::string> ReadCapped(const std::string& path) {
  FILE* f = host_fopen(path.c_str(), "rb");
  if (f == nullptr) return std::nullopt;
  std::string text;
  std::vector<char> block(64 * 1024);
  bool ok = true;
  for (;;) {
    const size_t got = std::fread(block.data(), 1, block.size(), f);
    text.append(block.data(), got);
    if (text.size() > kMaxProcedureFileBytes) { ok = false; break; }
    if (got < block.size()) { ok = std::ferror(f) == 0; break; }
  }
  std::fclose(f);
  if (!ok) return std::nullopt;
  return text;
}

enum class WriteResult { kWritten, kNotCreated, kFailed };

// Every step checked: a partly written temporary file is never moved.
WriteResult WriteWhole(const std::string& path, const std::string& text) {
  FILE* f = host_fopen(path.c_str(), "wb");
  if (f == nullptr) return WriteResult::kNotCreated;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  const bool flushed = std::fflush(f) == 0;
  const bool closed = std::fclose(f) == 0;
  return written && flushed && closed ? WriteResult::kWritten : WriteResult::kFailed;
}

bool HoldsProcedures(std::string_view text) {
  return text.find("<Sid ") != std::string_view::npos || text.find("<Star ") != std::string_view::npos ||
         text.find("<Approach ") != std::string_view::npos;
}

// The offset of the '>' that closes the tag opening at `from`; a '>' inside a
// quoted attribute value does not close it.
size_t StartTagEnd(std::string_view text, size_t from) {
  char quote = 0;
  for (size_t i = from + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i;
    }
  }
  return std::string_view::npos;
}

}  // namespace

std::optional<std::string> WithoutFirstElement(std::string_view text, std::string_view start, std::string_view endTag) {
  if (start.empty() || endTag.empty()) return std::nullopt;
  const size_t from = text.find(start);
  if (from == std::string_view::npos) return std::nullopt;
  const size_t tagEnd = StartTagEnd(text, from);
  if (tagEnd == std::string_view::npos) return std::nullopt;
  size_t to = tagEnd + 1;  // an empty element ends with its start tag
  if (text[tagEnd - 1] != '/') {
    const size_t close = text.find(endTag, tagEnd + 1);
    if (close == std::string_view::npos) return std::nullopt;
    to = close + endTag.size();
  }
  std::string out(text.substr(0, from));
  out.append(text.substr(to));
  return out;
}

std::string ProcedureStartText(ProcedureKind kind, const char* name) {
  const std::string quoted = std::string("\"") + name + "\"";
  switch (kind) {
    case ProcedureKind::kSid: return "<Sid Name=" + quoted;  // ends at the quote: later attributes may follow
    case ProcedureKind::kStar: return "<Star Name=" + quoted + ">";
    case ProcedureKind::kApproach: return "<Approach Name=" + quoted + ">";
  }
  return {};
}

const char* ProcedureEndText(ProcedureKind kind) {
  switch (kind) {
    case ProcedureKind::kSid: return "</Sid>";
    case ProcedureKind::kStar: return "</Star>";
    case ProcedureKind::kApproach: return "</Approach>";
  }
  return "";
}

std::string ProcedureFilePath(const char* icao) {
  if (icao == nullptr || !IsIcaoCode(icao)) return {};
  return NavFolderPath((std::string(icao) + ".xml").c_str());
}

ProcedureFileEdit RemoveProcedureFromFile(const char* icao, ProcedureKind kind, const char* name) {
  if (name == nullptr) return ProcedureFileEdit::kFailed;
  const std::string path = ProcedureFilePath(icao);
  const std::string temporary = NavFolderPath(kTemporaryName);
  if (path.empty() || temporary.empty()) return ProcedureFileEdit::kFailed;
  const std::optional<std::string> text = ReadCapped(path);
  if (!text) return ProcedureFileEdit::kFailed;
  const std::optional<std::string> edited = WithoutFirstElement(*text, ProcedureStartText(kind, name), ProcedureEndText(kind));
  if (!edited) return ProcedureFileEdit::kFailed;

  switch (WriteWhole(temporary, *edited)) {
    case WriteResult::kNotCreated: return ProcedureFileEdit::kNoTemporary;
    case WriteResult::kFailed: DeleteFileA(temporary.c_str()); return ProcedureFileEdit::kFailed;
    case WriteResult::kWritten: break;
  }
  if (ProcedureFilePath(icao) != path || !MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileA(temporary.c_str());
    return ProcedureFileEdit::kFailed;
  }
  if (HoldsProcedures(*edited)) return ProcedureFileEdit::kRemoved;
  if (ProcedureFilePath(icao) == path && DeleteFileA(path.c_str())) return ProcedureFileEdit::kFileDeleted;
  return ProcedureFileEdit::kRemoved;
}
