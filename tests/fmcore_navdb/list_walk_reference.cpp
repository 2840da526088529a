/*
 * Answers the database queries by visiting the lists record by record from the first one, as a
 * yardstick for the faster queries. Blank idents are turned away before any walk. Navaids, fixes
 * and the combined queries compare through PaddedIdent, while the airport and runway lookups
 * compare the caller's text directly.
 */
#include "list_walk_reference.h"

#include <strings.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "fmcore/nav/navdb/blank_ident.h"
#include "fmcore/nav/navdb/database_queries.h"
#include "fmcore/nav/navdb/nav_database.h"

namespace navtest::walk {
namespace {

// Holds the search text filled with blanks to at least six characters, so that SEA cannot match a
// longer ident as a prefix and text[4] can be read for any input.
struct PaddedIdent {
  char text[32];

  explicit PaddedIdent(const char* ident) {
    // At most 25 characters are taken, which leaves room for the terminator in 32 bytes; null
    // counts as empty.
    size_t n = ident ? strnlen(ident, 25) : 0;
    if (n) std::memcpy(text, ident, n);
    while (n < 6) text[n++] = ' ';
    text[n] = '\0';
  }
  bool MatchesIdent(const char* recordIdent) const { return strncasecmp(text, recordIdent, 5) == 0; }
  // The fifth character must be blank: KSEA matches, KSEA1 does not.
  bool MatchesIcao(const char* icao) const { return text[4] == ' ' && strncasecmp(text, icao, 4) == 0; }
};

// Stops at the first node the visitor accepts, at the end of the list or after count nodes,
// whichever comes first.
template <class Node, class Visit>
Node* Walk(Node* first, int32_t count, Visit visit) {
  int32_t i = 0;
  for (Node* node = first; node && i < count; node = node->next, ++i)
    if (visit(node)) return node;
  return nullptr;
}

template <class Visit>
const AirportRunwayRecord* WalkRunways(const NavDatabase& db, Visit visit) {
  AirportRunwayNode* node = Walk(FirstRunwayNode(db.airportRunwayList), db.airportRunwayCount,
                                 [&](AirportRunwayNode* n) { return visit(n->record); });
  return node ? &node->record : nullptr;
}

}  // namespace

const AirportRunwayRecord* FindAirport(const NavDatabase& db, const char* icao) {
  if (IsBlankIdent(icao, 4)) return nullptr;
  return WalkRunways(db, [&](const AirportRunwayRecord& r) { return strncasecmp(icao, r.icao, 4) == 0; });
}

const AirportRunwayRecord* FindRunway(const NavDatabase& db, const char* icao, const char* runway) {
  if (IsBlankIdent(icao, 4) || IsBlankIdent(runway, 3)) return nullptr;
  return WalkRunways(db, [&](const AirportRunwayRecord& r) {
    return strncasecmp(icao, r.icao, 4) == 0 && strncasecmp(runway, r.runway, 3) == 0;
  });
}

const NavaidRecord* FindNavaid(const NavDatabase& db, const char* ident) {
  if (IsBlankIdent(ident, 5)) return nullptr;
  PaddedIdent key(ident);
  return Walk(FirstNavaid(db.navaidList), db.navaidCount, [&](NavaidRecord* n) { return key.MatchesIdent(n->ident); });
}

const NavFixRecord* FindFix(const NavDatabase& db, const char* ident) {
  if (IsBlankIdent(ident, 5)) return nullptr;
  PaddedIdent key(ident);
  return Walk(FirstNavFix(db.navFixList), db.navFixCount, [&](NavFixRecord* n) { return key.MatchesIdent(n->ident); });
}

// Searches navaids, then airports, then fixes, and stops at the first hit.
int IsIdentInDatabase(const NavDatabase& db, const char* ident) {
  if (IsBlankIdent(ident, 5)) return 0;
  PaddedIdent key(ident);
  if (walk::FindNavaid(db, key.text)) return 1;
  if (WalkRunways(db, [&](const AirportRunwayRecord& r) { return key.MatchesIcao(r.icao); })) return 1;
  return walk::FindFix(db, key.text) ? 1 : 0;
}

int CountIdentMatches(const NavDatabase& db, const char* ident, IdentMatchCounts* counts) {
  // The whole record is cleared and the ident filled in before the blank test, so a blank search
  // still leaves defined contents.
  std::memset(counts, 0, sizeof *counts);
  std::snprintf(counts->ident, sizeof counts->ident, "%-5s", ident ? ident : "");
  if (IsBlankIdent(ident, 5)) return 0;
  PaddedIdent key(ident);
  // The walk ends at the first runway that matches, so an airport counts once however many runways
  // it has.
  if (WalkRunways(db, [&](const AirportRunwayRecord& r) { return key.MatchesIcao(r.icao); })) counts->airportFound = 1;
  Walk(FirstNavaid(db.navaidList), db.navaidCount, [&](NavaidRecord* n) {
    if (key.MatchesIdent(n->ident)) {
      char type[5] = {};
      for (int i = 0; i < 4 && n->type[i]; ++i)
        type[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(n->type[i])));
      NavaidType t = NavaidTypeFromCode(type);
      // Unknown types are left out, and a count stays at INT16_MAX instead of wrapping.
      if (t != NAVAID_UNKNOWN && counts->navaidCounts[t] < INT16_MAX) ++counts->navaidCounts[t];
    }
    // Returning false keeps the walk going, so every match is counted.
    return false;
  });
  Walk(FirstNavFix(db.navFixList), db.navFixCount, [&](NavFixRecord* n) {
    if (key.MatchesIdent(n->ident) && counts->fixCount < INT16_MAX) ++counts->fixCount;
    return false;
  });
  return IdentMatchTotal(*counts);
}

// Follows the links to the end without using the stored record count.
std::vector<const AirportRunwayNode*> AirportRunways(const NavDatabase& db, const char* icao) {
  std::vector<const AirportRunwayNode*> out;
  if (IsBlankIdent(icao, 4)) return out;
  for (const AirportRunwayNode* n = FirstRunwayNode(db.airportRunwayList); n; n = n->next)
    if (strncasecmp(n->record.icao, icao, 4) == 0) out.push_back(n);
  return out;
}

}  // namespace navtest::walk
