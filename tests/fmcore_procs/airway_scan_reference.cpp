/*
 * Looks up an airway by reading the airway text file from its first line on every call, with no
 * state kept between calls. FindAirwayLine gives the 1-based number of the first line whose first
 * word is the name, or 0. ReadAirway takes that number, skips to the line and appends one leg for
 * each consecutive line of the same airway. Both go through ReadLine, so their line counts agree
 * even where a line is longer than the buffer.
 */
#include "airway_scan_reference.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/route_enums.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/route_files/route_file_paths.h"
#include "fmcore/nav/route_files/word_scan.h"
#include "host/win/windows.h"

namespace {

constexpr size_t kLineBytes = 256;

// One line, whatever its length: the part that fits, the rest skipped. False at
// the end of the file.
bool ReadLine(FILE* f, char (&line)[kLineBytes]) {
  if (std::fgets(line, sizeof line, f) == nullptr) return false;
  const size_t length = std::strlen(line);
  // A full buffer without a newline means the line goes on. The first 255 characters are kept and
  // the rest is read away, or the next call would count the tail as a new line.
  if (length == sizeof line - 1 && line[length - 1] != '\n') {
    int c;
    while ((c = std::fgetc(f)) != EOF && c != '\n') {
    }
  }
  return true;
}

bool FirstWordIs(const char* line, const char* name) {
  while (*line == ' ' || *line == '\t') ++line;
  const size_t length = std::strlen(name);
  if (length == 0 || std::strncmp(line, name, length) != 0) return false;
  const char after = line[length];
  // The name must end where the word ends, so V2 does not match a line that starts with V23.
  return after == '\0' || after == ' ' || after == '\t' || after == '\r' || after == '\n';
}

}  // namespace

namespace procstest::scan {

int32_t FindAirwayLine(const char* name) {
  if (name == nullptr || name[0] == '\0') return 0;
  FILE* f = host_fopen(AIRWAY_FILE_PATH, "r");
  if (f == nullptr) return 0;
  char line[kLineBytes];
  int32_t number = 0;
  int32_t found = 0;
  while (found == 0 && ReadLine(f, line)) {
    ++number;
    if (FirstWordIs(line, name)) found = number;
  }
  std::fclose(f);
  return found;
}

void ReadAirway(const char* name, RouteRecord& route, int32_t line) {
  // FindAirwayLine's 0 for a missing airway can be passed straight in and leaves the route as it
  // was.
  if (line <= 0 || name == nullptr) return;
  FILE* f = host_fopen(AIRWAY_FILE_PATH, "r");
  if (f == nullptr) return;
  const double stamp = static_cast<double>(GetTickCount());
  char text[kLineBytes];
  bool more = true;
  for (int32_t i = 1; i < line && more; ++i) more = ReadLine(f, text);
  while (more && ReadLine(f, text)) {
    if (!FirstWordIs(text, name) || route.legCount >= MAX_ROUTE_LEGS) break;
    char airway[32], fix[32];
    int sequence = 0;
    float lat = 0.0f, lon = 0.0f;
    // "%s %d %s %e %e", each word read to its end whatever its length.
    const char* rest = text;
    int consumed = 0;
    // The %n stores how many characters the number took, so rest can move past it; it does not add
    // to the count that sscanf returns.
    if (!NextWord(rest, airway) || std::sscanf(rest, "%d%n", &sequence, &consumed) != 1) break;
    rest += consumed;
    if (!NextWord(rest, fix) || std::sscanf(rest, "%e %e", &lat, &lon) != 2) break;
    if (!std::isfinite(lat) || !std::isfinite(lon)) break;
    char legName[8];
    std::snprintf(legName, sizeof legName, "%.7s", fix);
    RouteLeg* leg = AppendLeg(route, lat, lon, 0.0f, legName);
    if (leg == nullptr) break;
    leg->legKind = LEG_AIRWAY;
    std::snprintf(leg->via, sizeof leg->via, "%.15s", name);
    // The tick count is taken once before the loop, so all legs of one read carry the same value.
    leg->procLat = stamp;
  }
  std::fclose(f);
}

}  // namespace procstest::scan
