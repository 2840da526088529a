/*
 * Reads a flight plan through profile calls and turns its waypoint keys into legs. The first line
 * is checked before any key is read; then come both airports, the optional departure runway and
 * the numbered waypoints. Airport and waypoint positions share one notation, scanned as a word
 * followed by hemisphere, degrees and minutes. Results go straight into the route, so a plan
 * refused midway leaves what was already stored.
 */
#include "fmcore/nav/route_files/sim_flight_plan.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/fmc/route_enums.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/route_files/word_scan.h"
#include "host/win/windows.h"

namespace {

// Compared with the number already taken, from 0 to 120, which lets 121 legs in.
constexpr int32_t kLastWaypointIndex = 120;  // legs taken before the last one read

bool FirstLineIsFlightPlan(const char* path) {
  FILE* f = host_fopen(path, "r");
  if (f == nullptr) return false;
  char line[1024] = {};
  const bool read = std::fgets(line, sizeof line, f) != nullptr;
  std::fclose(f);
  if (!read) return false;
  // Positions 1 to 10 are the ten letters after the bracket, so the section name matches in any
  // case.
  for (size_t i = 1; i <= 10 && line[i] != '\0'; ++i)
    line[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[i])));
  return std::strncmp(line, "[FLIGHTPLAN]", 12) == 0;
}

// Text before the first comma of a scanned word.
void CutAtComma(char* word) {
  if (char* comma = std::strchr(word, ',')) *comma = '\0';
}

struct PlanPosition {
  char ident[32];
  double lat;
  double lon;
};

// "IDENT, N47* 26.96', W122* 18.56', +000433.00": all 8 items required.
bool ScanAirportKey(const char* value, PlanPosition& out) {
  char latHem = 0, lonHem = 0;
  int latDeg = 0, lonDeg = 0;
  double latMin = 0, lonMin = 0, altitude = 0;
  // "%s %c%d* %lf', %c%d* %lf', %lf", the word read to its end whatever its length.
  const char* rest = value;
  if (!NextWord(rest, out.ident)) return false;
  // Seven conversions, with the word before them the eighth item. N47* 26.96' becomes 47 + 26.96 /
  // 60, about 47.4493, and W122* 18.56' about -122.3093.
  if (std::sscanf(rest, " %c%d* %lf', %c%d* %lf', %lf", &latHem, &latDeg, &latMin, &lonHem, &lonDeg, &lonMin,
                  &altitude) != 7)
    return false;
  if (!std::isfinite(latMin) || !std::isfinite(lonMin)) return false;
  CutAtComma(out.ident);
  out.lat = DegMinToDegrees(latHem, latDeg, latMin);
  out.lon = DegMinToDegrees(lonHem, lonDeg, lonMin);
  return true;
}

// Brings single-digit runways to two digits: "4" gives "RW04", "9L" gives "RW09L", while "16" and
// "34R" only get the prefix.
void SetDepartureRunway(RouteRecord& route, const char* word) {
  const size_t length = std::strlen(word);
  const bool padDigit = length == 1 || (length == 2 && (word[1] == 'R' || word[1] == 'L'));
  char scratch[64];
  std::snprintf(scratch, sizeof scratch, padDigit ? "RW0%s" : "RW%s", word);
  std::snprintf(route.departureRunway, sizeof route.departureRunway, "%.6s", scratch);
}

// The plan's keys read as one sequence of profile reads: the file is found and
// checked by the first of them, not by each.
class ProfileReads {
 public:
  explicit ProfileReads(const char* path) : path_(path) { host_profile_begin(path_); }
  // Ends the sequence on every return path of the reader. The path is held as a pointer and must
  // outlive this object.
  ~ProfileReads() { host_profile_end(path_); }
  // A copy would end the same sequence twice.
  ProfileReads(const ProfileReads&) = delete;
  ProfileReads& operator=(const ProfileReads&) = delete;

 private:
  const char* path_;
};

}  // namespace

double DegMinToDegrees(char hemisphere, int32_t degrees, double minutes) {
  // The sign covers the whole sum, so minutes lead away from zero on both sides: S, 33, 30 gives
  // -33.5. Letters other than S and W count as positive.
  const double sign = (hemisphere == 'S' || hemisphere == 'W') ? -1.0 : 1.0;
  return sign * (degrees + minutes / 60.0);
}

int32_t ReadSimFlightPlan(const char* path, RouteRecord& route) {
  if (path == nullptr || !FirstLineIsFlightPlan(path)) return 0;
  const ProfileReads reads(path);
  char value[256];
  PlanPosition place{};
  GetPrivateProfileStringA("flightplan", "departure_id", "Bad", value, sizeof value, path);
  // "Bad" is the default handed to the profile call, so it marks a missing key.
  if (std::strcmp(value, "Bad") == 0 || !ScanAirportKey(value, place)) return 0;
  std::snprintf(route.origin, sizeof route.origin, "%.4s", place.ident);
  route.originLat = place.lat;
  route.originLon = place.lon;
  GetPrivateProfileStringA("flightplan", "destination_id", "Bad", value, sizeof value, path);
  if (std::strcmp(value, "Bad") == 0 || !ScanAirportKey(value, place)) return 0;
  std::snprintf(route.destination, sizeof route.destination, "%.4s", place.ident);
  route.destLat = place.lat;
  route.destLon = place.lon;
  GetPrivateProfileStringA("flightplan", "departure_position", "Bad", value, sizeof value, path);
  // Unlike the two airports, a missing departure position does not refuse the plan.
  if (std::strcmp(value, "Bad") != 0) {
    char word[32] = {};
    const char* rest = value;
    if (NextWord(rest, word)) SetDepartureRunway(route, word);
  }

  int32_t taken = 0;
  // k numbers the keys and taken the legs, so a skipped airport uses up a key but no leg. The
  // first missing number ends the list.
  for (int32_t k = 0; taken <= kLastWaypointIndex; ++k) {
    char key[32] = "waypoint.";  // "waypoint.%d"
    *std::to_chars(key + 9, key + sizeof key - 1, k).ptr = '\0';
    GetPrivateProfileStringA("flightplan", key, "Finish", value, sizeof value, path);
    if (std::strcmp(value, "Finish") == 0) break;
    char ident[32] = {}, type[32] = {};
    char latHem = 0, lonHem = 0;
    int latDeg = 0, lonDeg = 0;
    double latMin = 0, lonMin = 0, altitude = 0;
    // "%s %s %c%d* %lf', %c%d* %lf', +%lf" (9 items) or without the altitude (8).
    const char* rest = value;
    const bool words = NextWord(rest, ident) && NextWord(rest, type);
    const int items = words ? 2 + std::sscanf(rest, " %c%d* %lf', %c%d* %lf', +%lf", &latHem, &latDeg, &latMin,
                                              &lonHem, &lonDeg, &lonMin, &altitude)
                            : 0;
    if (items < 8 || !std::isfinite(latMin) || !std::isfinite(lonMin)) return 0;  // the legs taken so far stay
    CutAtComma(ident);
    // The plan's own end airports are already in origin and destination; as legs they would appear
    // twice. Other airports stay as waypoints.
    if (type[0] == 'A' && (std::strcmp(ident, route.origin) == 0 || std::strcmp(ident, route.destination) == 0))
      continue;
    RouteLeg* leg = AppendLeg(route, 0.0, 0.0, 0.0f, "FP");
    if (leg == nullptr) break;
    // With '+' as the second type character, the first two characters of the identifier are
    // dropped: "K1ABC" is shown as "ABC". Identifiers of one or two characters stay whole, so the
    // name never becomes empty this way.
    const bool skipPrefix = type[0] != '\0' && type[1] == '+' && std::strlen(ident) > 2;
    const char* shown = skipPrefix ? ident + 2 : ident;
    const size_t shownLength = strnlen(shown, sizeof leg->name - 1);
    std::memcpy(leg->name, shown, shownLength);
    leg->name[shownLength] = '\0';
    leg->lat = DegMinToDegrees(latHem, latDeg, latMin);
    leg->lon = DegMinToDegrees(lonHem, lonDeg, lonMin);
    leg->legKind = LEG_WAYPOINT;
    ++taken;
  }
  // Reached when the list held nothing but skipped airports or no key at all; the airports stored
  // above go too.
  if (taken == 0) {
    ClearRoute(route);
    return 0;
  }
  return 1;
}
