#include "fmcore/route/procedures/procedure_file_edit.h"

#include <cstdio>
#include <vector>

#include <pugixml.hpp>

#include "fmcore/nav/navdb/nav_file_path.h"
#include "fmcore/route/entry_parsing/entry_checks.h"
#include "fmcore/route/procedures/xml_element_bytes.h"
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

constexpr ProcedureKind kKinds[] = {ProcedureKind::kSid, ProcedureKind::kStar, ProcedureKind::kApproach};

// Loaded as the procedures library loads a file (its encoding detected), and
// taken only when it is UTF-8: the positions are then those of the file's bytes.
bool LoadUtf8(pugi::xml_document& doc, std::string_view text, unsigned options) {
  const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), options, pugi::encoding_auto);
  return result && result.encoding == pugi::encoding_utf8;
}

// The procedure as the library lists it: a child of the root "Airport" of the
// kind, its decoded Name attribute `name`, the `sameNameBefore`+1-th of that name.
pugi::xml_node FindProcedure(const pugi::xml_document& doc, ProcedureKind kind, std::string_view name,
                             int sameNameBefore) {
  for (pugi::xml_node n : doc.child("Airport").children(ProcedureElementName(kind)))
    if (name == n.attribute("Name").as_string() && sameNameBefore-- == 0) return n;
  return {};
}

bool HoldsProcedures(const pugi::xml_document& doc) {
  for (ProcedureKind kind : kKinds)
    if (doc.child("Airport").child(ProcedureElementName(kind))) return true;
  return false;
}

struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

// The document as read, without layout: two readings that print alike hold the same.
std::string Printed(const pugi::xml_node& node) {
  StringWriter w;
  node.print(w, "", pugi::format_raw);
  return w.text;
}

}  // namespace

const char* ProcedureElementName(ProcedureKind kind) {
  switch (kind) {
    case ProcedureKind::kSid: return "Sid";
    case ProcedureKind::kStar: return "Star";
    case ProcedureKind::kApproach: return "Approach";
  }
  return "";
}

std::optional<ProcedureCut> WithoutProcedure(std::string_view text, ProcedureKind kind, std::string_view name,
                                             int sameNameBefore) {
  pugi::xml_document read;  // what the library reads and lists
  pugi::xml_document placed;
  if (!LoadUtf8(read, text, pugi::parse_default) || !LoadUtf8(placed, text, kXmlPositionParse)) return std::nullopt;
  const pugi::xml_node listed = FindProcedure(read, kind, name, sameNameBefore);
  pugi::xml_node element = FindProcedure(placed, kind, name, sameNameBefore);
  const std::optional<XmlByteRange> bytes = XmlElementBytes(text, element);
  if (!listed || !bytes) return std::nullopt;
  ProcedureCut out;
  out.text.assign(text.substr(0, bytes->begin));
  out.text.append(text.substr(bytes->end));

  // Read again: the bytes cut must be the element the library listed, and what
  // is left the file without it, down to its comments and white space.
  pugi::xml_document cut, left, leftPlaced;
  if (!LoadUtf8(cut, text.substr(bytes->begin, bytes->end - bytes->begin), pugi::parse_default) ||
      Printed(cut) != Printed(listed))
    return std::nullopt;
  if (!LoadUtf8(left, out.text, pugi::parse_default) || !LoadUtf8(leftPlaced, out.text, kXmlPositionParse) ||
      !element.parent().remove_child(element) || Printed(leftPlaced) != Printed(placed))
    return std::nullopt;
  out.holdsProcedures = HoldsProcedures(left);
  return out;
}

std::string ProcedureFilePath(const char* icao) {
  if (icao == nullptr || !IsIcaoCode(icao)) return {};
  return NavFolderPath((std::string(icao) + ".xml").c_str());
}

ProcedureFileEdit RemoveProcedureFromFile(const char* icao, ProcedureKind kind, const char* name, int sameNameBefore) {
  if (name == nullptr) return ProcedureFileEdit::kFailed;
  const std::string path = ProcedureFilePath(icao);
  const std::string temporary = NavFolderPath(kTemporaryName);
  if (path.empty() || temporary.empty()) return ProcedureFileEdit::kFailed;
  const std::optional<std::string> text = ReadCapped(path);
  if (!text) return ProcedureFileEdit::kFailed;
  const std::optional<ProcedureCut> edited = WithoutProcedure(*text, kind, name, sameNameBefore);
  if (!edited) return ProcedureFileEdit::kFailed;

  switch (WriteWhole(temporary, edited->text)) {
    case WriteResult::kNotCreated: return ProcedureFileEdit::kNoTemporary;
    case WriteResult::kFailed: DeleteFileA(temporary.c_str()); return ProcedureFileEdit::kFailed;
    case WriteResult::kWritten: break;
  }
  if (ProcedureFilePath(icao) != path || !MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileA(temporary.c_str());
    return ProcedureFileEdit::kFailed;
  }
  if (edited->holdsProcedures) return ProcedureFileEdit::kRemoved;
  if (ProcedureFilePath(icao) == path && DeleteFileA(path.c_str())) return ProcedureFileEdit::kFileDeleted;
  return ProcedureFileEdit::kRemoved;
}
