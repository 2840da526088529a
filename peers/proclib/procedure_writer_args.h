// The arguments of one save call, checked and bounded before any file is touched.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/fmc/route_record.h"

namespace proclib {

enum class ProcedureSide : int32_t { Sid = 0, Star = 1, Approach = 2 };
enum class SavedPart : int32_t { Procedure, Transition, RunwayPart };

// What an operation of the save entry stands for.
struct WriteOperation {
  ProcedureSide side;
  SavedPart part;
  bool writesLegs;  // second call of the pair: the route's legs go in
};

// Null for an operation the save entry does not know.
std::optional<WriteOperation> LookupWriteOperation(int32_t op);

// The request of one save call, every text bounded and safe to write.
struct WriteRequest {
  WriteOperation operation{};
  std::string icao;     // four characters, upper case
  std::string name;     // procedure
  std::string second;   // transition name or runway designator ("" for a procedure)
  std::string runways;  // "" when not given or not used by the part
};

// Copies at most `limit` characters of `text`. False for a null or empty text and
// for one holding a control, non-ASCII or markup character (" ' < > &): the FMC
// finds a procedure's element by its name as plain text.
bool BoundName(const char* text, size_t limit, std::string& out);

// The runway text cut to whole comma-separated items within PROCLIB_TEXT_BYTES - 1
// characters; "" for a null text. False for an unsafe character as in BoundName.
bool BoundRunwayText(const char* text, std::string& out);

// Checks every argument of a save call. Null (the call is refused) for an unknown
// operation, an airport code that is not four letters or digits, a missing or
// unsafe name, or a leg-writing call without a route.
std::optional<WriteRequest> MakeWriteRequest(const char* icao, const char* name, const char* second,
                                             const char* runways, int32_t op, const RouteRecord* route);

}  // namespace proclib
