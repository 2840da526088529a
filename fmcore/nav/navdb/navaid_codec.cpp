/*
 * Converts a navaid record to and from a fixed-column text line; parser and formatter use the same
 * column layout and must change together.
 */
#include "fmcore/nav/navdb/navaid_codec.h"

#include <cstdio>
#include <cstring>

#include "fmcore/nav/navdb/nav_fields.h"

void ParseNavaidLine(const char* line, size_t length, NavaidRecord* r) {
  NavaidRecord* next = r->next;
  NavaidRecord* prev = r->prev;
  std::memset(r, 0, sizeof *r);
  r->next = next;
  r->prev = prev;
  CopyNavText(r->name, NavField(line, length, 0, 24));
  CopyNavText(r->ident, NavField(line, length, 24, 5));
  CopyNavText(r->type, NavField(line, length, 29, 4));
  r->lat = NavRealField(NavField(line, length, 33, 10));
  r->lon = NavRealField(NavField(line, length, 43, 11));
  r->frequency = static_cast<float>(NavRealField(NavField(line, length, 54, 6)));
  std::string_view navClass = NavField(line, length, 60, 1);
  // An empty field has no first character to read, so the class becomes zero, which
  // FormatNavaidLine writes as a space.
  r->navClass = navClass.empty() ? '\0' : navClass[0];
}

int FormatNavaidLine(const NavaidRecord& r, char* out, size_t size) {
  char name[25], ident[6], type[5], freq[16];
  std::snprintf(name, sizeof name, "%.*s", 24, r.name);
  std::snprintf(ident, sizeof ident, "%.*s", 5, r.ident);
  std::snprintf(type, sizeof type, "%.*s", 4, r.type);
  // Six columns hold 113.90 with two decimals, but 1000.50 would take seven and shift the class
  // column.
  std::snprintf(freq, sizeof freq, r.frequency >= 1000.0f ? "%6.1f" : "%6.2f", r.frequency);
  int n = std::snprintf(out, size, "%-24s%-5s%-4s%10.6f%11.6f%s%c", name, ident, type, r.lat, r.lon, freq,
                        r.navClass ? r.navClass : ' ');
  return WrittenLength(n, size);
}
