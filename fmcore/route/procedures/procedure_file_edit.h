// Removing one procedure's element from an airport's procedure file
// ("<ICAO>.xml" in the navigation data folder), keeping every other byte. The
// file is either replaced whole by a copy without the element, or left byte for
// byte as it was.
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

// The element name of a procedure of that kind ("Sid", "Star", "Approach").
const char* ProcedureElementName(ProcedureKind kind);

struct ProcedureCut {
  std::string text;              // every byte but the element's
  bool holdsProcedures = false;  // a SID, STAR or approach element is left
};

// The text without the procedure that the procedures library lists: a child
// element of the kind under the root "Airport" whose decoded Name attribute is
// `name`, the one after `sameNameBefore` others of that name. The element is
// found, and what is left read and counted, by the library's own XML parser;
// only the element's bytes are cut. nullopt when the text cannot be read as
// XML in UTF-8 or Latin-1, has no such element, or the cut would read otherwise than the
// text without that element.
std::optional<ProcedureCut> WithoutProcedure(std::string_view text, ProcedureKind kind, std::string_view name,
                                             int sameNameBefore = 0);

// Cuts the named procedure (as WithoutProcedure finds it) out of the airport's
// file through "tempd.xml". A file left without a procedure element is
// deleted; a file that cannot be read or has no such procedure is left as it
// was (kFailed); when that delete fails the file stays and the answer is kRemoved. The airport code is
// checked before every open, move and delete.
ProcedureFileEdit RemoveProcedureFromFile(const char* icao, ProcedureKind kind, const char* name,
                                          int sameNameBefore = 0);

// The full path of "<ICAO>.xml" in the navigation data folder; "" for a code
// that is not an ICAO code.
std::string ProcedureFilePath(const char* icao);
