#include "fmcore/nav/route_files/airway_file.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/route_enums.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/route_files/airway_file_index.h"
#include "fmcore/nav/route_files/route_file_paths.h"
#include "fmcore/nav/route_files/word_scan.h"
#include "host/win/windows.h"

namespace {

constexpr size_t kLineBytes = AIRWAY_LINE_BYTES;

// One line, whatever its length: the part that fits, the rest skipped. False at
// the end of the file.
bool ReadLine(FILE* f, char (&line)[kLineBytes]) {
  if (std::fgets(line, sizeof line, f) == nullptr) return false;
  const size_t length = std::strlen(line);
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
  return after == '\0' || after == ' ' || after == '\t' || after == '\r' || after == '\n';
}

// The first line the name begins as a whole word. A name holding a blank can
// only match lines whose first word is its part before the blank: those lines
// are read to see whether they go on as the name does.
int32_t FirstLineOf(const AirwayFileIndex& index, FILE* f, const char* name) {
  const size_t wordLength = std::strcspn(name, " \t\r\n");
  const auto it = index.linesByWord.find(std::string(name, wordLength));
  if (it == index.linesByWord.end()) return 0;
  if (name[wordLength] == '\0') return it->second.front();
  char line[kLineBytes];
  for (const int32_t number : it->second) {
    if (std::fseek(f, index.lineStarts[static_cast<size_t>(number) - 1], SEEK_SET) != 0 || !ReadLine(f, line)) break;
    if (FirstWordIs(line, name)) return number;
  }
  return 0;
}

std::shared_ptr<const AirwayFileIndex> IndexOf(NavDatabase* db, FILE* f) {
  return db ? AirwayIndexOf(*db, f) : AirwayIndexOnce(f);
}

int32_t FindLine(NavDatabase* db, const char* name) {
  if (name == nullptr || name[0] == '\0') return 0;
  FILE* f = host_fopen(AIRWAY_FILE_PATH, "r");
  if (f == nullptr) return 0;
  int32_t found = 0;
  if (const auto index = IndexOf(db, f)) found = FirstLineOf(*index, f, name);
  std::fclose(f);
  return found;
}

void Read(NavDatabase* db, const char* name, RouteRecord& route, int32_t line) {
  if (line <= 0 || name == nullptr) return;
  FILE* f = host_fopen(AIRWAY_FILE_PATH, "r");
  if (f == nullptr) return;
  const double stamp = static_cast<double>(GetTickCount());
  // Straight to the line: a line past the end of the file reads nothing.
  const auto index = IndexOf(db, f);
  const bool there = index != nullptr && static_cast<size_t>(line) <= index->lineStarts.size() &&
                     std::fseek(f, index->lineStarts[static_cast<size_t>(line) - 1], SEEK_SET) == 0;
  char text[kLineBytes];
  while (there && ReadLine(f, text)) {
    if (!FirstWordIs(text, name) || route.legCount >= MAX_ROUTE_LEGS) break;
    char airway[32], fix[32];
    int sequence = 0;
    float lat = 0.0f, lon = 0.0f;
    // "%s %d %s %e %e", each word read to its end whatever its length.
    const char* rest = text;
    int consumed = 0;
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
    leg->procLat = stamp;
  }
  std::fclose(f);
}

}  // namespace

int32_t FindAirwayLine(NavDatabase& db, const char* name) { return FindLine(&db, name); }
int32_t FindAirwayLine(const char* name) { return FindLine(nullptr, name); }
void ReadAirway(NavDatabase& db, const char* name, RouteRecord& route, int32_t line) { Read(&db, name, route, line); }
void ReadAirway(const char* name, RouteRecord& route, int32_t line) { Read(nullptr, name, route, line); }
