// The save entry's work: one call of a declaration/legs pair applied to the
// airport's procedure file.
#pragma once

#include <cstdint>
#include <string>

#include "common/fmc/route_record.h"

namespace proclib {

// Applies one save call to "<folder><ICAO>.xml", creating the file with its root
// when missing. Returns 1 when the file was written; 0, with the file untouched,
// for refused arguments, an unreadable or foreign file, a transition or runway
// part of a procedure the file lacks, a route without legs, or a failed write.
int32_t WriteProcedurePart(const std::string& folder, const char* icao, const char* name, const char* second,
                           const char* runways, int32_t op, const RouteRecord* route);

}  // namespace proclib
