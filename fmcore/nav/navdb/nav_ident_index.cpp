/*
 * Speeds up lookups in the linked database lists with sorted arrays of 64-bit entries, each a
 * folded key in the upper 40 bits and a list position in the lower 24. An Index function rebuilds
 * one table from its list; the table accessors then hand it out only while the list's last record
 * and count still match, and null tells the caller to walk the list instead. FindKeyRange turns a
 * key into a run of entries, and NodeAt turns an entry back into a record. The tables own their
 * arrays but not the records they point to.
 */
#include "fmcore/nav/navdb/nav_ident_index.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <new>

#include "fmcore/nav/navdb/nav_database.h"
#include "host/win/windows.h"

namespace {

// Five key characters take 40 bits, so 24 are left in a 64-bit entry for the position.
constexpr int kPositionBits = 24;
constexpr int64_t kMaxPositions = int64_t{1} << kPositionBits;

uint64_t Folded(char c) {
  return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
}

// tolower of every byte, looked up once per table build rather than per character.
struct FoldTable {
  unsigned char fold[256];
  FoldTable() {
    for (int c = 0; c < 256; ++c) fold[c] = static_cast<unsigned char>(std::tolower(c));
  }
  uint64_t operator()(char c) const { return fold[static_cast<unsigned char>(c)]; }
};

// The ICAO code up to its terminator, at most 4 characters.
template <class Fold>
uint64_t MakeIcaoKey(const char* icao, const Fold& fold) {
  uint64_t key = 0;
  bool ended = false;
  for (int i = 0; i < 4; ++i) {
    // Bytes after the terminator count as zero, so leftovers behind a short code do not change its
    // key. "EGLL" gives 0x65676c6c.
    if (!ended && icao[i] == '\0') ended = true;
    key = key << 8 | (ended ? 0 : fold(icao[i]));
  }
  return key;
}

// All 5 characters of an ident; none for an ident field cut short.
template <class Fold>
bool MakeIdentKey(const char* ident, uint64_t* key, const Fold& fold) {
  uint64_t k = 0;
  for (int i = 0; i < 5; ++i) {
    if (ident[i] == '\0') return false;
    k = k << 8 | fold(ident[i]);
  }
  *key = k;
  return true;
}

// Sorts entries (key << 24 | position) that were made in position order: a
// stable radix sort on the 40 key bits keeps equal keys in position order.
void SortByKey(uint64_t* entries, int32_t n) {
  if (n < 2) return;
  auto* scratch = static_cast<uint64_t*>(GlobalAlloc(GMEM_FIXED, sizeof(uint64_t) * static_cast<size_t>(n)));
  if (!scratch) {
    // Without scratch memory an in-place sort gives the same order: positions sit in the low bits
    // and differ, so equal keys still compare by position.
    std::sort(entries, entries + n);
    return;
  }
  constexpr int kDigitBits = 10;
  constexpr int kKeyBits = 40;
  static_assert(kKeyBits % kDigitBits == 0);
  uint64_t* from = entries;
  uint64_t* to = scratch;
  // Four passes, at shifts 24, 34, 44 and 54, go from the lowest key digit to the highest; each
  // must be stable to keep the order made by the ones before.
  for (int shift = kPositionBits; shift < kPositionBits + kKeyBits; shift += kDigitBits) {
    int32_t counts[(1 << kDigitBits) + 1] = {};
    // Digit d is counted in slot d + 1, so after the running sum counts[d] is where digit d
    // starts: two 0s and three 1s give starts 0, 2 and 5 for digits 0, 1 and 2.
    for (int32_t i = 0; i < n; ++i) ++counts[((from[i] >> shift) & ((1 << kDigitBits) - 1)) + 1];
    for (int d = 0; d < (1 << kDigitBits); ++d) counts[d + 1] += counts[d];
    for (int32_t i = 0; i < n; ++i) to[counts[(from[i] >> shift) & ((1 << kDigitBits) - 1)]++] = from[i];
    std::swap(from, to);
  }
  // An even number of passes leaves the result in entries.
  static_assert((kKeyBits / kDigitBits) % 2 == 0);
  GlobalFree(scratch);
}

void FreeTable(NavKeyTable& table) {
  if (table.nodes) GlobalFree(table.nodes);
  if (table.keys) GlobalFree(table.keys);
  table = NavKeyTable{};
}

NavIdentIndex* IndexOf(NavDatabase& db) {
  if (!db.identIndex) {
    void* block = GlobalAlloc(GPTR, sizeof(NavIdentIndex));
    if (block) db.identIndex = new (block) NavIdentIndex{};
  }
  return db.identIndex;
}

AirportRunwayNode* FirstNode(AirportRunwayNode* last) { return FirstRunwayNode(last); }
NavaidRecord* FirstNode(NavaidRecord* last) { return FirstNavaid(last); }
NavFixRecord* FirstNode(NavFixRecord* last) { return FirstNavFix(last); }

// keyOf(fold, node, &key) gives a node's key, false for a node that has none.
template <class Node, class KeyOf>
void BuildTable(NavKeyTable& table, Node* last, int32_t count, KeyOf keyOf) {
  // Dropped first, so that every early return below leaves an empty table, which Current reports
  // as null.
  FreeTable(table);
  if (!last || count <= 0 || count >= kMaxPositions) return;
  auto* keys = static_cast<uint64_t*>(GlobalAlloc(GMEM_FIXED, sizeof(uint64_t) * static_cast<size_t>(count)));
  if (!keys) return;
  Node* const first = FirstNode(last);
  void** nodes = nullptr;  // made at the first record out of line
  const FoldTable fold;
  int32_t n = 0, keyed = 0;
  bool ok = true;
  for (Node* node = first; node && n < count; node = node->next, ++n) {
    const bool inLine = reinterpret_cast<uintptr_t>(node) ==
                        reinterpret_cast<uintptr_t>(first) + static_cast<uintptr_t>(n) * sizeof(Node);
    if (!nodes && !inLine) {
      nodes = static_cast<void**>(GlobalAlloc(GMEM_FIXED, sizeof(void*) * static_cast<size_t>(count)));
      if (!nodes) {
        ok = false;
        break;
      }
      // The records before this one were all in line, so their addresses can be computed: if
      // record 3 is the first one elsewhere, slots 0 to 2 are filled here.
      for (int32_t i = 0; i < n; ++i) nodes[i] = first + i;
    }
    if (nodes) nodes[n] = node;
    uint64_t key;
    // A record without a key still uses up its position, so keyCount can be smaller than count
    // while positions keep matching the list.
    if (keyOf(fold, node, &key)) keys[keyed++] = key << kPositionBits | static_cast<uint64_t>(n);
  }
  if (!ok || n != count) {  // no memory, or the list and its count disagree: the queries walk the list
    if (nodes) GlobalFree(nodes);
    GlobalFree(keys);
    return;
  }
  SortByKey(keys, keyed);
  table.last = last;
  table.count = count;
  table.first = reinterpret_cast<char*>(first);
  table.stride = sizeof(Node);
  table.nodes = nodes;
  table.keys = keys;
  table.keyCount = keyed;
}

const NavKeyTable* Current(const NavDatabase& db, const NavKeyTable NavIdentIndex::*which,
                           const void* list, int32_t count) {
  if (!db.identIndex) return nullptr;
  const NavKeyTable& table = db.identIndex->*which;
  // Growing or shrinking the list changes the cursor or the count. An ident edited in place
  // changes neither, so that needs a rebuild.
  if (!table.keys || table.last != list || table.count != count) return nullptr;
  return &table;
}

}  // namespace

uint64_t IcaoKey(const char* icao) { return icao ? MakeIcaoKey(icao, Folded) : 0; }

bool IdentKey(const char* ident, uint64_t* key) { return ident && MakeIdentKey(ident, key, Folded); }

void IndexAirports(NavDatabase& db) {
  if (NavIdentIndex* index = IndexOf(db))
    BuildTable(index->airports, db.airportRunwayList, db.airportRunwayCount,
               [](const FoldTable& fold, AirportRunwayNode* n, uint64_t* key) {
                 *key = MakeIcaoKey(n->record.icao, fold);
                 return true;
               });
}

void IndexNavaids(NavDatabase& db) {
  if (NavIdentIndex* index = IndexOf(db))
    BuildTable(index->navaids, db.navaidList, db.navaidCount,
               [](const FoldTable& fold, NavaidRecord* n, uint64_t* key) { return MakeIdentKey(n->ident, key, fold); });
}

void IndexFixes(NavDatabase& db) {
  if (NavIdentIndex* index = IndexOf(db))
    BuildTable(index->fixes, db.navFixList, db.navFixCount,
               [](const FoldTable& fold, NavFixRecord* n, uint64_t* key) { return MakeIdentKey(n->ident, key, fold); });
}

void FreeNavIdentIndex(NavDatabase& db) {
  if (!db.identIndex) return;
  FreeTable(db.identIndex->airports);
  FreeTable(db.identIndex->navaids);
  FreeTable(db.identIndex->fixes);
  db.identIndex->~NavIdentIndex();
  GlobalFree(db.identIndex);
  db.identIndex = nullptr;
}

NavKeyRange FindKeyRange(const NavKeyTable& table, uint64_t key) {
  // Every position of one key lies between low and high: key 1 spans 0x1000000 to 0x1FFFFFF. An
  // absent key gives begin equal to end.
  const uint64_t low = key << kPositionBits;
  const uint64_t high = low | (kMaxPositions - 1);
  const uint64_t* keys = table.keys;
  const uint64_t* end = keys + table.keyCount;
  const uint64_t* begin = std::lower_bound(keys, end, low);
  return {begin, std::upper_bound(begin, end, high)};
}

const NavKeyTable* AirportTable(const NavDatabase& db) {
  return Current(db, &NavIdentIndex::airports, db.airportRunwayList, db.airportRunwayCount);
}
const NavKeyTable* NavaidTable(const NavDatabase& db) {
  return Current(db, &NavIdentIndex::navaids, db.navaidList, db.navaidCount);
}
const NavKeyTable* FixTable(const NavDatabase& db) {
  return Current(db, &NavIdentIndex::fixes, db.navFixList, db.navFixCount);
}
