// Removing one procedure's element from an airport's procedure file
// ("<ICAO>.xml" in the navigation data folder) as text. The file is either
// replaced whole by a copy without the element, or left byte for byte as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Procedure files larger than this are refused rather than read.
inline constexpr size_t kMaxProcedureFileBytes = 4u * 1024u * 1024u;

enum class ProcedureKind : int32_t { kSid = 5, kStar = 6, kApproach = 7 };

enum class ProcedureFileEdit {
  kRemoved,         // the element is gone; the file still stands
  kFileDeleted,     // the element was the file's last procedure and the file is gone
  kNoTemporary,     // the temporary file could not be created; nothing touched
  kFailed,          // nothing changed (any other failure)
};

// The text without the element that opens with the first occurrence of `start`:
// through the "/>" of its start tag when it is an empty element, else through
// the first `endTag` after its start tag. nullopt when `start`, the start tag's
// end or the end tag is missing.
std::optional<std::string> WithoutFirstElement(std::string_view text, std::string_view start, std::string_view endTag);

// The texts that open and close the element of a procedure of that kind.
std::string ProcedureStartText(ProcedureKind kind, const char* name);
const char* ProcedureEndText(ProcedureKind kind);

// Cuts the named procedure out of the airport's file through "tempd.xml". A
// file left without "<Sid ", "<Star " or "<Approach " is deleted; when that
// delete fails the file stays and the answer is kRemoved. The airport code is
// checked before every open, move and delete.
ProcedureFileEdit RemoveProcedureFromFile(const char* icao, ProcedureKind kind, const char* name);

// The full path of "<ICAO>.xml" in the navigation data folder; "" for a code
// that is not an ICAO code.
std::string ProcedureFilePath(const char* icao);
