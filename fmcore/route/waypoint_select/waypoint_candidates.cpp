/*
 * Turns the database records that share an ident into legs of a candidate list. The match counts
 * that come in with the ident bound the search: an airport is looked up only when its flag is set,
 * and a navaid or fix list is walked only until the counted matches are found. The caller's counts
 * are lowered for candidates out of range, so a second, wider pass needs them restored first. The
 * list is not cleared here; legs are added behind those it already holds.
 */
#include "fmcore/route/waypoint_select/waypoint_candidates.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "common/fmc/fixed_text.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/navdb/database_queries.h"

namespace {

constexpr double kNearNm = 700.0;
constexpr float kAirportFrequency = 2000.0f;
constexpr float kFixFrequency = 1000.0f;

// The type labels, in NavaidType order.
constexpr const char* kNavaidLabels[NAVAID_TYPE_COUNT] = {"DME", "ILS",  "ILSDME", "LOC",   "MLS",   "MLSDME",
                                                          "NDB", "TACAN", "VOR",   "VORDME", "VORTAC"};

// Characters past a field's terminator read as blanks.
char Upper(const char* text, size_t i, size_t size) {
  // Scans from the start on each call, so nothing behind the terminator is compared: "AB" and "AB
  // " match over five characters.
  for (size_t k = 0; k <= i && k < size; ++k)
    if (text[k] == '\0') return ' ';
  return i < size ? static_cast<char>(std::toupper(static_cast<unsigned char>(text[i]))) : ' ';
}

bool Matches(const char* a, size_t aSize, const char* b, size_t bSize, size_t chars) {
  for (size_t i = 0; i < chars; ++i)
    if (Upper(a, i, aSize) != Upper(b, i, bSize)) return false;
  return true;
}

// The pointer may stand anywhere in the list; walking back through prev keeps earlier records from
// being missed. An empty list gives null.
template <typename Record>
const Record* First(const Record* any) {
  while (any != nullptr && any->prev != nullptr) any = any->prev;
  return any;
}

bool Near(double lat, double lon, double refLat, double refLon, int32_t includeAll) {
  return includeAll != 0 || GreatCircleDistance(refLat, refLon, lat, lon) <= kNearNm;
}

void Append(RouteRecord& list, const char* name, double lat, double lon, float frequency, const char* label) {
  // AppendLeg may return null, and then there is no leg to label.
  if (RouteLeg* leg = AppendLeg(list, lat, lon, frequency, name)) fixedtext::Copy(leg->via, std::string_view(label));
}

}  // namespace

const NavaidRecord* FindNextNavaidOfType(const char* ident, const char* typeCode, const NavaidRecord* start,
                                         int16_t& remaining) {
  for (const NavaidRecord* r = start; r != nullptr; r = r->next) {
    if (Matches(r->ident, sizeof r->ident, ident, 6, 5) && Matches(r->type, sizeof r->type, typeCode, 5, 4)) {
      --remaining;
      return r;
    }
  }
  return nullptr;
}

const NavFixRecord* FindNextFix(const char* ident, const NavFixRecord* start, int16_t& remaining) {
  for (const NavFixRecord* r = start; r != nullptr; r = r->next) {
    if (Matches(r->ident, sizeof r->ident, ident, 6, 5)) {
      --remaining;
      return r;
    }
  }
  return nullptr;
}

void BuildWaypointCandidates(const NavDatabase& db, RouteRecord& list, IdentMatchCounts& counts, double refLat,
                             double refLon, int32_t includeAll) {
  // The ident as the records hold it ("%-5s"), and as a leg name (cut at its
  // first blank).
  char ident[6] = {};
  // Five characters are copied without relying on a terminator; the sixth byte stays zero and ends
  // the string.
  std::memcpy(ident, counts.ident, 5);
  char name[8] = {};
  std::snprintf(name, sizeof name, "%.*s", static_cast<int>(std::strcspn(ident, " ")), ident);
  if (counts.airportFound == 1) {
    const AirportRunwayRecord* airport = FindAirport(db, name);
    if (airport != nullptr && Near(airport->lat, airport->lon, refLat, refLon, includeAll))
      Append(list, name, airport->lat, airport->lon, kAirportFrequency, "ARPT");
    else
      counts.airportFound = 0;
  }
  for (int32_t type = 0; type < NAVAID_TYPE_COUNT; ++type) {
    int16_t& counter = counts.navaidCounts[type];
    // Matches left to find, kept apart from the counter that falls for distant ones. With 3
    // matches, one of them 900 nm away, toFind runs from 3 to 0 while the counter ends at 2.
    int16_t toFind = counter;
    for (const NavaidRecord* r = First(db.navaidList); toFind > 0 && r != nullptr; r = r->next) {
      // r jumps to the match itself, so the loop's step to r->next resumes just behind it and no
      // record is taken twice.
      r = FindNextNavaidOfType(ident, NAVAID_TYPE_CODES[type], r, toFind);
      if (r == nullptr) break;
      if (Near(r->lat, r->lon, refLat, refLon, includeAll)) Append(list, name, r->lat, r->lon, r->frequency, kNavaidLabels[type]);
      else --counter;
    }
  }
  int16_t toFind = counts.fixCount;
  for (const NavFixRecord* r = First(db.navFixList); toFind > 0 && r != nullptr; r = r->next) {
    r = FindNextFix(ident, r, toFind);
    // Leaves before the loop step would read next through a null pointer.
    if (r == nullptr) break;
    if (Near(r->lat, r->lon, refLat, refLon, includeAll)) Append(list, name, r->lat, r->lon, kFixFrequency, "WPT");
    else --counts.fixCount;
  }
}
