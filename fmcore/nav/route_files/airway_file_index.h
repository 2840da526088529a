// Where each line of the airway file starts, and which lines each first word
// begins, so that finding and reading an airway costs the same in a world-wide file
// as in a small one. Lines are cut as the airway reader cuts them: at most
// AIRWAY_LINE_BYTES - 1 characters, the rest of a longer line passed over.
// An index is built once for each version of the file (device, inode, size,
// modification and change times) and kept in the database while the file stays
// the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "fmcore/state/nav_database_state.h"

inline constexpr size_t AIRWAY_LINE_BYTES = 256;

struct AirwayFileIndex {
  // Byte offset at which line k (counted from 1) starts: lineStarts[k - 1].
  std::vector<int64_t> lineStarts;
  // First blank-delimited word of a line (up to a blank, tab, CR, LF or zero byte)
  // -> the numbers of the lines it begins, ascending.
  std::unordered_map<std::string, std::vector<int32_t>> linesByWord;
};

// Cuts the bytes of an airway file into its lines and indexes them.
void IndexAirwayLines(const std::string& bytes, AirwayFileIndex& index);

// The index of the open airway file: the one the database keeps while the file is
// unchanged, else one built from its bytes now and kept. Moves the file position;
// null when the file cannot be read.
std::shared_ptr<const AirwayFileIndex> AirwayIndexOf(NavDatabase& db, FILE* file);
// The same, built for this call only.
std::shared_ptr<const AirwayFileIndex> AirwayIndexOnce(FILE* file);
// Frees the kept indexes (with the database).
void FreeAirwayIndexes(NavDatabase& db);
