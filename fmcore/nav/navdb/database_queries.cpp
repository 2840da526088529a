/*
 * Answers ident lookups over the database's runway, navaid and fix lists. A query rejects blank
 * idents, turns the text into a 64-bit key and hands VisitKeyed a visitor, which either accepts a
 * record and ends the search or returns false to see the remaining matches. VisitKeyed reads the
 * index table when there is one and otherwise walks the list. Returned record pointers refer to
 * the database's own nodes, so they last only until FreeNavDatabase releases them.
 */
#include "fmcore/nav/navdb/database_queries.h"

#include <strings.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/navdb/blank_ident.h"
#include "fmcore/nav/navdb/nav_database.h"
#include "fmcore/nav/navdb/nav_ident_index.h"

namespace {

// The ident as the matches read it: at most 25 characters, padded with blanks to six.
struct PaddedIdent {
  char text[32];

  explicit PaddedIdent(const char* ident) {
    // A null ident counts as empty. ABC becomes ABC and three blanks, so the fifth character that
    // NamesAirport tests is there even for a short ident.
    size_t n = ident ? strnlen(ident, 25) : 0;
    if (n) std::memcpy(text, ident, n);
    while (n < 6) text[n++] = ' ';
    text[n] = '\0';
  }
  // Navaids and fixes match on the first five characters.
  uint64_t IdentKey() const {
    uint64_t key = 0;
    ::IdentKey(text, &key);  // the padded text has no terminator in its first six
    return key;
  }
  // Airports answer only idents of at most four characters.
  bool NamesAirport() const { return text[4] == ' '; }
  uint64_t AirportKey() const { return IcaoKey(text); }
};

// These overloads let VisitKeyed rewind whichever list type it gets; loading leaves the database's
// list pointer on the last record, not the first.
AirportRunwayNode* FirstNode(AirportRunwayNode* last) { return FirstRunwayNode(last); }
NavaidRecord* FirstNode(NavaidRecord* last) { return FirstNavaid(last); }
NavFixRecord* FirstNode(NavFixRecord* last) { return FirstNavFix(last); }

// Calls visit(node) for each record whose key is `key`, in list order, until it
// returns true; returns that record or null. Through the list's index table, or,
// when it has none, by walking the list (keyOf gives a record's key).
template <class Node, class KeyOf, class Visit>
Node* VisitKeyed(const NavKeyTable* table, Node* list, int32_t count, uint64_t key, KeyOf keyOf,
                 Visit visit) {
  if (table) {
    // The range is already limited to the key, so keyOf is not needed here and the visitor alone
    // decides.
    const NavKeyRange range = FindKeyRange(*table, key);
    for (const uint64_t* e = range.begin; e != range.end; ++e) {
      Node* node = static_cast<Node*>(NodeAt(*table, *e));
      if (visit(node)) return node;
    }
    return nullptr;
  }
  int32_t i = 0;
  // The count and the null link both bound the walk, whichever comes first.
  for (Node* node = FirstNode(list); node && i < count; node = node->next, ++i) {
    uint64_t k;
    // A record without a key (keyOf false) is skipped before k is read.
    if (keyOf(node, &k) && k == key && visit(node)) return node;
  }
  return nullptr;
}

// Reports a key for every runway record, whereas NavaidKey and FixKey pass on IdentKey's result
// and may leave a record out.
bool RunwayNodeKey(AirportRunwayNode* n, uint64_t* key) {
  *key = IcaoKey(n->record.icao);
  return true;
}
bool NavaidKey(NavaidRecord* n, uint64_t* key) { return IdentKey(n->ident, key); }
bool FixKey(NavFixRecord* n, uint64_t* key) { return IdentKey(n->ident, key); }

template <class Visit>
const AirportRunwayRecord* VisitAirport(const NavDatabase& db, uint64_t key, Visit visit) {
  // Runway ends of one airport share its ICAO key, so the visitor can be offered several records
  // for one airport.
  AirportRunwayNode* node = VisitKeyed(AirportTable(db), db.airportRunwayList, db.airportRunwayCount, key,
                                       RunwayNodeKey, [&](AirportRunwayNode* n) { return visit(n->record); });
  return node ? &node->record : nullptr;
}

template <class Visit>
NavaidRecord* VisitNavaids(const NavDatabase& db, uint64_t key, Visit visit) {
  return VisitKeyed(NavaidTable(db), db.navaidList, db.navaidCount, key, NavaidKey, visit);
}

template <class Visit>
NavFixRecord* VisitFixes(const NavDatabase& db, uint64_t key, Visit visit) {
  return VisitKeyed(FixTable(db), db.navFixList, db.navFixCount, key, FixKey, visit);
}

// Takes the first record with the key.
constexpr auto Any = [](const auto&) { return true; };

// Stops at 32767 instead of wrapping to a negative count, which IdentMatchTotal would leave out.
void Bump(int16_t& counter) {
  if (counter < INT16_MAX) ++counter;
}

}  // namespace

const AirportRunwayRecord* FindAirport(const NavDatabase& db, const char* icao) {
  if (IsBlankIdent(icao, 4)) return nullptr;
  return VisitAirport(db, IcaoKey(icao), Any);
}

const AirportRunwayRecord* FindRunway(const NavDatabase& db, const char* icao, const char* runway) {
  if (IsBlankIdent(icao, 4) || IsBlankIdent(runway, 3)) return nullptr;
  // The designator is compared as stored: 09 finds 09, but 09 with a trailing blank does not,
  // because the line parser drops that blank.
  return VisitAirport(db, IcaoKey(icao), [&](const AirportRunwayRecord& r) {
    return strncasecmp(runway, r.runway, 3) == 0;
  });
}

int RunwayExists(const NavDatabase& db, const char* icao, const char* runway) { return FindRunway(db, icao, runway) ? 1 : 0; }

const NavaidRecord* FindNavaid(const NavDatabase& db, const char* ident) {
  if (IsBlankIdent(ident, 5)) return nullptr;
  return VisitNavaids(db, PaddedIdent(ident).IdentKey(), Any);
}

const NavFixRecord* FindFix(const NavDatabase& db, const char* ident) {
  if (IsBlankIdent(ident, 5)) return nullptr;
  return VisitFixes(db, PaddedIdent(ident).IdentKey(), Any);
}

const NavaidRecord* FindNearestVor(const NavDatabase& db, const char* ident, double latDeg, double lonDeg) {
  if (IsBlankIdent(ident, 5)) return nullptr;
  const NavaidRecord* best = nullptr;
  // Larger than any distance on Earth, so the first station that is not an NDB replaces the null.
  double bestDistance = 45000.0;
  VisitNavaids(db, PaddedIdent(ident).IdentKey(), [&](NavaidRecord* n) {
    if (strncasecmp(n->type, "NDB", 3) == 0) return false;
    const double d = GreatCircleDistance(latDeg, lonDeg, n->lat, n->lon);
    if (d < bestDistance) {
      bestDistance = d;
      best = n;
    }
    // Returning false keeps the visit going; accepting a record would end it before a nearer one
    // is seen.
    return false;
  });
  return best;
}

int IsIdentInDatabase(const NavDatabase& db, const char* ident) {
  if (IsBlankIdent(ident, 5)) return 0;
  PaddedIdent key(ident);
  if (VisitNavaids(db, key.IdentKey(), Any)) return 1;
  // The length test keeps a five-character ident such as ABCDE from matching airport ABCD on its
  // first four characters.
  if (key.NamesAirport() && VisitAirport(db, key.AirportKey(), Any)) return 1;
  return VisitFixes(db, key.IdentKey(), Any) ? 1 : 0;
}

int CountIdentMatches(const NavDatabase& db, const char* ident, IdentMatchCounts* counts) {
  std::memset(counts, 0, sizeof *counts);
  std::snprintf(counts->ident, sizeof counts->ident, "%-5s", ident ? ident : "");
  if (IsBlankIdent(ident, 5)) return 0;
  PaddedIdent key(ident);
  // An airport adds one however many runway records it has, since Any stops at the first.
  if (key.NamesAirport() && VisitAirport(db, key.AirportKey(), Any)) counts->airportFound = 1;
  VisitNavaids(db, key.IdentKey(), [&](NavaidRecord* n) {
    char type[5] = {};
    // At most four characters are copied, so the fifth stays zero as terminator; the unsigned char
    // cast keeps toupper defined for bytes above 127.
    for (int i = 0; i < 4 && n->type[i]; ++i)
      type[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(n->type[i])));
    NavaidType t = NavaidTypeFromCode(type);
    // Unknown types must be sorted out before t serves as an array index.
    if (t != NAVAID_UNKNOWN) Bump(counts->navaidCounts[t]);
    return false;
  });
  VisitFixes(db, key.IdentKey(), [&](NavFixRecord*) {
    Bump(counts->fixCount);
    return false;
  });
  return IdentMatchTotal(*counts);
}

int IdentMatchTotal(const IdentMatchCounts& counts) {
  int total = counts.airportFound;
  // One airport, two navaids of one type and three fixes total 6.
  for (int16_t c : counts.navaidCounts) total += c > 0 ? c : 0;
  total += counts.fixCount > 0 ? counts.fixCount : 0;
  return total;
}
