/*
 * Converts one runway end between its 74-column text line and an AirportRunwayRecord. Both
 * directions rely on the same column widths, so a width changed in the parser must change in the
 * format string too.
 */
#include "fmcore/nav/navdb/airport_runway_codec.h"

#include <cstdio>
#include <cstring>

#include "fmcore/nav/navdb/nav_fields.h"

void ParseAirportRunwayLine(const char* line, size_t length, AirportRunwayRecord* r) {
  std::memset(r, 0, sizeof *r);
  CopyNavText(r->name, NavField(line, length, 0, 24));
  CopyNavText(r->icao, NavField(line, length, 24, 4));
  CopyNavText(r->runway, NavField(line, length, 28, 3));
  if (r->runway[2] == ' ') r->runway[2] = '\0';
  // Five digits can exceed int16_t: 99999 is stored as 32767.
  r->runwayLength = ClampToInt16(NavUnsignedField(NavField(line, length, 31, 5)));
  r->runwayHeading = ClampToInt16(NavUnsignedField(NavField(line, length, 36, 3)));
  r->lat = NavRealField(NavField(line, length, 39, 10));
  r->lon = NavRealField(NavField(line, length, 49, 11));
  r->ilsFrequency = static_cast<float>(NavRealField(NavField(line, length, 60, 6)));
  r->ilsCourse = ClampToInt16(NavUnsignedField(NavField(line, length, 66, 3)));
  r->elevation = NavSignedField(NavField(line, length, 69, 5));
}

int FormatAirportRunwayLine(const AirportRunwayRecord& r, char* out, size_t size) {
  char name[25], icao[5], runway[4];
  std::snprintf(name, sizeof name, "%.*s", 24, r.name);
  std::snprintf(icao, sizeof icao, "%.*s", 4, r.icao);
  std::snprintf(runway, sizeof runway, "%.*s", 3, r.runway);
  // Padding keeps later columns in place: designator 09 gets its third character back as a blank,
  // and heading 90 is written as 090.
  int n = std::snprintf(out, size, "%-24s%-4s%-3s%5d%03d%10.6f%11.6f%6.2f%03d%5d", name, icao, runway,
                        r.runwayLength, r.runwayHeading, r.lat, r.lon, r.ilsFrequency, r.ilsCourse,
                        r.elevation);
  return WrittenLength(n, size);
}
