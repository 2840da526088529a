/*
 * Checks the raw arguments of a save call and turns them into a WriteRequest that the document
 * code can use without further checks. The operation number is looked up first, because its side
 * and part decide which of the other texts are needed and which are ignored. Names that are too
 * long are cut, while forbidden characters refuse the call.
 */
#include "peers/proclib/procedure_writer_args.h"

#include <cctype>
#include <cstring>

#include "common/procedures/proclib_interface.h"
#include "peers/proclib/procedure_file.h"

namespace proclib {
namespace {

// One pair of operation numbers: both address the same element, and just the write number brings
// legs.
struct OperationRow {
  int32_t declareOp;
  int32_t writeOp;
  ProcedureSide side;
  SavedPart part;
};

// Approaches have no runway-part row, so no operation can ask for one.
constexpr OperationRow kOperations[] = {
    {PROCLIB_DECLARE_SID, PROCLIB_WRITE_SID, ProcedureSide::Sid, SavedPart::Procedure},
    {PROCLIB_DECLARE_STAR, PROCLIB_WRITE_STAR, ProcedureSide::Star, SavedPart::Procedure},
    {PROCLIB_DECLARE_APPROACH, PROCLIB_WRITE_APPROACH, ProcedureSide::Approach, SavedPart::Procedure},
    {PROCLIB_DECLARE_SID_TRANSITION, PROCLIB_WRITE_SID_TRANSITION, ProcedureSide::Sid, SavedPart::Transition},
    {PROCLIB_DECLARE_STAR_TRANSITION, PROCLIB_WRITE_STAR_TRANSITION, ProcedureSide::Star, SavedPart::Transition},
    {PROCLIB_DECLARE_APPROACH_TRANSITION, PROCLIB_WRITE_APPROACH_TRANSITION, ProcedureSide::Approach,
     SavedPart::Transition},
    {PROCLIB_DECLARE_SID_RUNWAY_LEGS, PROCLIB_WRITE_SID_RUNWAY_LEGS, ProcedureSide::Sid, SavedPart::RunwayPart},
    {PROCLIB_DECLARE_STAR_RUNWAY_LEGS, PROCLIB_WRITE_STAR_RUNWAY_LEGS, ProcedureSide::Star, SavedPart::RunwayPart},
};

// Bytes from 0x7F up are refused along with control characters, so text in a national code page
// never reaches the UTF-8 file.
bool SafeCharacter(unsigned char c) {
  if (c < 0x20 || c >= 0x7F) return false;
  return std::strchr("\"'<>&", c) == nullptr;
}

bool AllSafe(const std::string& text) {
  for (char c : text)
    if (!SafeCharacter(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

std::optional<WriteOperation> LookupWriteOperation(int32_t op) {
  for (const OperationRow& row : kOperations) {
    if (op == row.declareOp) return WriteOperation{row.side, row.part, false};
    if (op == row.writeOp) return WriteOperation{row.side, row.part, true};
  }
  return std::nullopt;
}

// A text beyond the limit is shortened, not refused, so two long names that differ only after
// `limit` characters become the same name. Characters past the cut are not checked.
bool BoundName(const char* text, size_t limit, std::string& out) {
  out.clear();
  if (text == nullptr) return false;
  out.assign(text, strnlen(text, limit));
  return !out.empty() && AllSafe(out);
}

// With a limit of 5, "09L,27R" is first cut to "09L,2"; the next character is '7', not a comma, so
// the broken item goes and "09L" remains. With a limit of 7, "09L,27R,33" is cut at a comma and
// keeps "09L,27R". A single item longer than the limit leaves "", which still returns true.
bool BoundRunwayText(const char* text, std::string& out) {
  out.clear();
  if (text == nullptr) return true;
  const size_t limit = PROCLIB_TEXT_BYTES - 1;
  // Asking for one character more than the limit shows whether the text is longer, and guarantees
  // that text[limit] below is a real character.
  const size_t length = strnlen(text, limit + 1);
  out.assign(text, length > limit ? limit : length);
  if (length > limit) {
    // Keep only whole designators: the item cut by the limit would name another runway.
    const bool cutInItem = text[limit] != ',';
    if (cutInItem) {
      const size_t comma = out.rfind(',');
      out.resize(comma == std::string::npos ? 0 : comma);
    }
    while (!out.empty() && out.back() == ',') out.pop_back();
  }
  return AllSafe(out);
}

std::optional<WriteRequest> MakeWriteRequest(const char* icao, const char* name, const char* second,
                                             const char* runways, int32_t op, const RouteRecord* route) {
  const std::optional<WriteOperation> operation = LookupWriteOperation(op);
  if (!operation || !IsValidIcao(icao)) return std::nullopt;
  if (operation->writesLegs && route == nullptr) return std::nullopt;
  WriteRequest request;
  request.operation = *operation;
  // The code names the file, so upper case makes "eddf" and "EDDF" address the same one.
  for (int i = 0; i < 4; ++i)
    request.icao += static_cast<char>(std::toupper(static_cast<unsigned char>(icao[i])));
  if (!BoundName(name, PROCLIB_NAME_CHARS, request.name)) return std::nullopt;
  switch (operation->part) {
    case SavedPart::Procedure:
      // An approach's runway text is not even looked at, so unsafe characters in it do not refuse
      // the call.
      if (operation->side != ProcedureSide::Approach && !BoundRunwayText(runways, request.runways))
        return std::nullopt;
      break;
    case SavedPart::Transition:
      if (!BoundName(second, PROCLIB_NAME_CHARS, request.second)) return std::nullopt;
      break;
    case SavedPart::RunwayPart:
      if (!BoundName(second, PROCLIB_RUNWAY_CHARS, request.second)) return std::nullopt;
      break;
  }
  return request;
}

}  // namespace proclib
