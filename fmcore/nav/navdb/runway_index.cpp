/*
 * Keeps a sorted array of runway keys, each with a pointer to its record in the airport list, and
 * searches it by halving. BuildRunwayIndex must run again after the list changes, since the array
 * points into the list's nodes and its length is taken from the database count at lookup time.
 * Keys are compared with case, exactly as stored.
 */
#include "fmcore/nav/navdb/runway_index.h"

#include <algorithm>
#include <cstring>

#include "fmcore/nav/navdb/blank_ident.h"
#include "host/win/windows.h"

namespace {

constexpr size_t kKeyChars = 7;

size_t BoundedLength(const char* s, size_t max) { return s ? strnlen(s, max) : 0; }

}  // namespace

void MakeRunwayKey(const char* icao, const char* runway, char key[8]) {
  size_t a = BoundedLength(icao, 4);
  size_t b = std::min(BoundedLength(runway, 3), kKeyChars - a);
  if (a) std::memcpy(key, icao, a);
  if (b) std::memcpy(key + a, runway, b);
  // At most 7 characters are filled, so at least one zero ends the key.
  std::memset(key + a + b, 0, 8 - a - b);
}

void FreeRunwayIndex(NavDatabase& db) {
  if (db.runwayIndex) GlobalFree(db.runwayIndex);
  db.runwayIndex = nullptr;
}

void BuildRunwayIndex(NavDatabase& db) {
  FreeRunwayIndex(db);
  if (db.airportRunwayCount <= 0) return;
  auto* index = static_cast<RunwayIndexEntry*>(
      GlobalAlloc(GPTR, sizeof(RunwayIndexEntry) * static_cast<size_t>(db.airportRunwayCount)));
  if (!index) return;
  int32_t n = 0;
  for (AirportRunwayNode* node = FirstRunwayNode(db.airportRunwayList);
       node && n < db.airportRunwayCount; node = node->next, ++n) {
    MakeRunwayKey(node->record.icao, node->record.runway, index[n].key);
    index[n].record = &node->record;
  }
  if (n != db.airportRunwayCount) {  // the list and its count disagree: no index
    GlobalFree(index);
    return;
  }
  // Files are often listed by latitude rather than by key: sort here, stably, so a
  // key-ordered file keeps its own order among equal keys (and needs no sort).
  auto byKey = [](const RunwayIndexEntry& a, const RunwayIndexEntry& b) {
    return std::strncmp(a.key, b.key, kKeyChars) < 0;
  };
  if (!std::is_sorted(index, index + n, byKey)) std::stable_sort(index, index + n, byKey);
  db.runwayIndex = index;
}

AirportRunwayRecord FindRunwayRecord(const NavDatabase& db, const char* icao, const char* runway) {
  AirportRunwayRecord none{};
  if (!db.runwayIndex || db.airportRunwayCount <= 0) return none;
  if (IsBlankIdent(icao, 4) || IsBlankIdent(runway, 3)) return none;
  char key[8];
  MakeRunwayKey(icao, runway, key);
  int32_t lo = 0, hi = db.airportRunwayCount;
  // Neither half is empty while span is 2 or more, and a mismatch at span 1 ends the search. With
  // 3 entries, a key past the last one probes 1, 2 and 2 again, then gives up.
  for (;;) {
    int32_t span = hi - lo;
    int32_t mid = lo + span / 2;
    int cmp = std::strncmp(key, db.runwayIndex[mid].key, kKeyChars);
    // Among equal keys this is whichever record the halving meets, not necessarily the first in
    // the file.
    if (cmp == 0) return *db.runwayIndex[mid].record;
    if (cmp > 0) lo = mid;
    else hi = mid;
    if (span < 2) return none;
  }
}
