/*
 * Converts a fix record to and from a fixed-column text line; the parser and the formatter use the
 * same column widths and must change together.
 */
#include "fmcore/nav/navdb/nav_fix_codec.h"

#include <cstdio>
#include <cstring>

#include "fmcore/nav/navdb/nav_fields.h"

void ParseNavFixLine(const char* line, size_t length, NavFixRecord* r) {
  // The memset below clears the links too, so they are saved first and a record already in a list
  // stays linked.
  NavFixRecord* next = r->next;
  NavFixRecord* prev = r->prev;
  std::memset(r, 0, sizeof *r);
  r->next = next;
  r->prev = prev;
  CopyNavText(r->name, NavField(line, length, 0, 24));
  CopyNavText(r->ident, NavField(line, length, 24, 5));
  r->lat = NavRealField(NavField(line, length, 29, 10));
  r->lon = NavRealField(NavField(line, length, 39, 11));
}

int FormatNavFixLine(const NavFixRecord& r, char* out, size_t size) {
  char name[25], ident[6];
  // Cut to the column width here, because %-24s pads a short text but does not shorten a long one.
  std::snprintf(name, sizeof name, "%.*s", 24, r.name);
  std::snprintf(ident, sizeof ident, "%.*s", 5, r.ident);
  int n = std::snprintf(out, size, "%-24s%-5s%10.6f%11.6f", name, ident, r.lat, r.lon);
  return WrittenLength(n, size);
}
