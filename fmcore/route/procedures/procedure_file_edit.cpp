/*
 * Reads an airport's file into memory, has WithoutProcedure cut the element, writes the result to
 * a temporary file in the same folder and moves that over the original. The original is untouched
 * until the move, so a failure before it costs at most the temporary file.
 */
#include "fmcore/route/procedures/procedure_file_edit.h"

#include <cstdio>
#include <vector>

#include "fmcore/nav/navdb/nav_file_path.h"
#include "fmcore/route/entry_parsing/entry_checks.h"
#include "host/win/windows.h"

namespace {

constexpr const char* kTemporaryName = "tempd.xml";

// An empty string stands for failure, which RemoveProcedureFromFile tests before it opens
// anything.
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
    // Checked after each block, so memory use stops at most one 64 KB block past the cap; a file
    // of exactly the cap still passes.
    if (text.size() > kMaxProcedureFileBytes) { ok = false; break; }
    // A short read means either the end of the file or an error, and only ferror tells them apart.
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
  // Buffered bytes may reach the disk only at the flush or the close, so a full fwrite count alone
  // proves nothing. The three steps are separate statements so that the file is closed even after
  // a failed write.
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  const bool flushed = std::fflush(f) == 0;
  const bool closed = std::fclose(f) == 0;
  return written && flushed && closed ? WriteResult::kWritten : WriteResult::kFailed;
}

}  // namespace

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
  // The path is built again and compared, so the copy can only replace the file it was made from.
  if (ProcedureFilePath(icao) != path || !MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileA(temporary.c_str());
    return ProcedureFileEdit::kFailed;
  }
  if (edited->holdsProcedures) return ProcedureFileEdit::kRemoved;
  // The copy without the procedure is already in place, so a failed delete here still counts as a
  // removal.
  if (ProcedureFilePath(icao) == path && DeleteFileA(path.c_str())) return ProcedureFileEdit::kFileDeleted;
  return ProcedureFileEdit::kRemoved;
}
