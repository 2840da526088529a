#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "fmcore/nav/navdb/airport_runway_codec.h"
#include "fmcore/nav/navdb/nav_database.h"
#include "fmcore/nav/navdb/nav_file_path.h"
#include "fmcore/nav/navdb/nav_fix_codec.h"
#include "fmcore/nav/navdb/nav_ident_index.h"
#include "fmcore/nav/navdb/nav_line_reader.h"
#include "fmcore/nav/navdb/nav_list_nodes.h"
#include "fmcore/nav/navdb/nav_record_blocks.h"
#include "fmcore/nav/navdb/navaid_codec.h"
#include "fmcore/nav/navdb/runway_index.h"
#include "fmcore/nav/route_files/airway_file_index.h"
#include "host/win/windows.h"

namespace {

// Bytes of the file from its current position to its end; 0 when unknown.
size_t BytesLeft(std::FILE* file) {
  const long at = std::ftell(file);
  if (at < 0 || std::fseek(file, 0, SEEK_END) != 0) return 0;
  const long end = std::ftell(file);
  if (std::fseek(file, at, SEEK_SET) != 0) return 0;
  return end > at ? static_cast<size_t>(end - at) : 0;
}

// Every line of the file becomes one record at the end of the list; a file that
// cannot be opened leaves the list as it is. Stops early only when memory runs out.
// One pass: lines are cut in place from large reads, records come from blocks
// sized for the lines still to come, each line taken as a full line of
// recordColumns characters with the line end of the first line read.
template <class Node, class Fill>
void LoadList(const char* fileName, size_t maxChars, size_t recordColumns, Node*& list, int32_t& count,
              NavRecordBlock*& blocks, Fill fill) {
  char path[MAX_PATH];
  if (!NavDataPath(fileName, path, sizeof path)) return;
  std::FILE* file = host_fopen(path, "r");
  if (!file) return;
  const size_t fileBytes = BytesLeft(file);
  NavLineReader reader(file, maxChars);
  NavRecordBlocks<Node> records(list, blocks);
  size_t lineBytes = 0;
  const char* line;
  size_t length;
  while (count < INT32_MAX && reader.Next(&line, &length)) {
    if (lineBytes == 0) lineBytes = std::max(reader.Consumed(), recordColumns + 1);
    const size_t consumed = std::min(reader.Consumed(), fileBytes);
    Node* node = records.Take((fileBytes - consumed) / lineBytes + 1);
    if (!node) break;
    list = node;
    ++count;
    fill(line, length, node);
  }
  std::fclose(file);
}

}  // namespace

void LoadNavAirports(NavDatabase& db) {
  LoadList("wpNavAPT.txt", AIRPORT_LINE_CHARS, AIRPORT_RECORD_COLUMNS, db.airportRunwayList, db.airportRunwayCount, db.recordBlocks,
           [](const char* line, size_t length, AirportRunwayNode* node) {
             ParseAirportRunwayLine(line, length, &node->record);
           });
  BuildRunwayIndex(db);
  IndexAirports(db);
}

void LoadNavaids(NavDatabase& db) {
  LoadList("wpNavAID.txt", NAVAID_LINE_CHARS, NAVAID_RECORD_COLUMNS, db.navaidList, db.navaidCount, db.recordBlocks, ParseNavaidLine);
  IndexNavaids(db);
}

void LoadNavFixes(NavDatabase& db) {
  LoadList("wpNavFIX.txt", FIX_LINE_CHARS, FIX_RECORD_COLUMNS, db.navFixList, db.navFixCount, db.recordBlocks, ParseNavFixLine);
  IndexFixes(db);
}

void FreeNavDatabase(NavDatabase& db) {
  // By count, then whatever a count that went wrong would have left behind.
  db.airportRunwayList = ShrinkRunwayList(db.airportRunwayList, db.airportRunwayCount);
  while (db.airportRunwayList) db.airportRunwayList = ShrinkRunwayList(db.airportRunwayList, 1);
  db.navaidList = ShrinkNavaidList(db.navaidList, db.navaidCount);
  while (db.navaidList) db.navaidList = ShrinkNavaidList(db.navaidList, 1);
  db.navFixList = ShrinkFixList(db.navFixList, db.navFixCount);
  while (db.navFixList) db.navFixList = ShrinkFixList(db.navFixList, 1);
  FreeRunwayIndex(db);
  FreeNavIdentIndex(db);
  FreeNavRecordBlocks(db.recordBlocks);
  FreeAirwayIndexes(db);
  db = NavDatabase{};
}
