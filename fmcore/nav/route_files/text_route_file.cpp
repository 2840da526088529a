/*
 * Reads a route line by line, choosing the parser by the tag letter and handing it the text behind
 * the tag. Each parser splits its text at commas and converts fields by position; a line that
 * fails is passed over and the reading goes on. Parsed waypoints become legs at once, in file
 * order, while the header fills only the airports and runways, so the two kinds may come in any
 * order.
 */
#include "fmcore/nav/route_files/text_route_file.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/fmc/fixed_text.h"
#include "common/fmc/fmc_constants.h"
#include "common/fmc/route_enums.h"
#include "fmcore/nav/leg_list.h"
#include "host/win/windows.h"

namespace {

constexpr size_t kLineBytes = 256;  // 254 characters, line end, terminator

// Fields after the tag, split at commas; the last runs to the line's end.
std::vector<std::string> SplitFields(const char* text) {
  // Empty fields are kept, so positions stay fixed: "A,,B" gives three fields and "A," two. Even
  // an empty text gives one field.
  std::vector<std::string> fields;
  const char* start = text;
  for (const char* c = text;; ++c) {
    if (*c == ',' || *c == '\0') {
      fields.emplace_back(start, static_cast<size_t>(c - start));
      if (*c == '\0') break;
      start = c + 1;
    }
  }
  return fields;
}

// A field beyond the end reads as empty, which lets short lines leave out their last values.
std::string Field(const std::vector<std::string>& fields, size_t i) { return i < fields.size() ? fields[i] : ""; }

// Text of a field without its line end.
std::string TextOf(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// Decimal digits after optional blanks and sign; stops at the first other character.
int32_t IntegerOf(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int64_t value = 0;
  for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
    if (value < 1000000000) value = value * 10 + (s[i] - '0');
  }
  return static_cast<int32_t>(negative ? -value : value);
}

// Takes a point as the decimal mark and knows no exponent; reading stops at the first other
// character. "-122.25" builds 122, adds 2 x 0.1 and 5 x 0.01, then turns negative. A text without
// digits gives 0.
double RealOf(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  double value = 0.0;
  for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) value = value * 10.0 + (s[i] - '0');
  if (i < s.size() && s[i] == '.') {
    double scale = 0.1;
    for (++i; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i, scale /= 10.0)
      value += (s[i] - '0') * scale;
  }
  return negative ? -value : value;
}

// Tests only that something stands before the line end, not that it is a digit.
bool HasNumber(const std::string& s) { return !TextOf(s).empty(); }

bool Tagged(const char* line, char tag) {
  // On an empty line the first comparison fails, so the character after the terminator is not
  // looked at.
  return std::tolower(static_cast<unsigned char>(line[0])) == tag && line[1] == ',';
}

void ApplyWaypoint(RouteRecord& route, const RouteWaypointLine& w) {
  RouteLeg* leg = AppendLeg(route, w.lat, w.lon, w.frequency, w.ident);
  if (leg == nullptr) return;
  // With neither altitude nor speed, the leg keeps the constraint fields AppendLeg gave it.
  if (w.altitude != 0 || w.speed != 0.0f) {
    leg->speed = w.speed;
    leg->altitudeKind = static_cast<int16_t>(w.altitudeKind);
    leg->altitudeAbove = w.altitudeAbove;
    leg->altitude = w.altitude;
    if (w.altitude != 0 && w.speed != 0.0f) {
      leg->constraintFlags = 0;
    } else if (w.speed == 0.0f) {
      // The missing-speed flag sits in the upper 16 bits, the missing-altitude flag below in the
      // lower ones. Altitude 5000 with speed 0 comes here; altitude 0 with speed 250 takes the
      // last branch.
      leg->constraintFlags = NO_SPEED_CONSTRAINT << 16;
    } else {
      leg->constraintFlags = NO_ALT_CONSTRAINT;
    }
  }
  leg->legKind = w.kind;
  std::snprintf(leg->via, sizeof leg->via, "%s", w.via);
}

}  // namespace

// Outputs are written only after both airports have passed. "KSEA,KJFK,34R,4" gives KSEA, KJFK,
// departure "34R" and an empty arrival, one character being too short for a designator.
int32_t ParseRouteHeaderLine(const char* text, char (&origin)[5], char (&destination)[5],
                             char (&departureRunway)[4], char (&arrivalRunway)[4]) {
  if (text == nullptr || std::strlen(text) < 8 || std::strchr(text, ',') == nullptr) return 0;
  const auto fields = SplitFields(text);
  const std::string from = TextOf(Field(fields, 0));
  const std::string to = TextOf(Field(fields, 1));
  if (from.size() < 4 || to.size() < 4) return 0;
  fixedtext::Copy(origin, from, 4);
  fixedtext::Copy(destination, to, 4);
  const std::string dep = TextOf(Field(fields, 2));
  const std::string arr = TextOf(Field(fields, 3));
  fixedtext::Copy(departureRunway, dep.size() >= 2 ? dep : std::string(), 3);
  fixedtext::Copy(arrivalRunway, arr.size() >= 2 ? arr : std::string(), 3);
  return 1;
}

int32_t ParseRouteWaypointLine(const char* text, RouteWaypointLine& out) {
  if (text == nullptr || std::strlen(text) < 7 || std::strchr(text, ',') == nullptr) return 0;
  const auto fields = SplitFields(text);
  const std::string ident = TextOf(Field(fields, 0));
  // Identifier, latitude and longitude are required. Without this test an empty coordinate would
  // read as 0 and place the waypoint on the equator or the prime meridian.
  if (ident.empty() || !HasNumber(Field(fields, 3)) || !HasNumber(Field(fields, 4))) return 0;
  // Cleared before the position is checked, so the fields count only when the result is 1.
  out = RouteWaypointLine{};
  fixedtext::Copy(out.ident, ident, 7);
  fixedtext::Copy(out.via, TextOf(Field(fields, 1)), 15);
  out.kind = IntegerOf(Field(fields, 2));
  out.lat = RealOf(Field(fields, 3));
  out.lon = RealOf(Field(fields, 4));
  // A position off the earth is no waypoint.
  if (std::fabs(out.lat) > 90.0 || std::fabs(out.lon) > 180.0) return 0;
  out.frequency = static_cast<float>(RealOf(Field(fields, 5)));
  out.speed = static_cast<float>(RealOf(Field(fields, 6)));
  out.altitudeAbove = IntegerOf(Field(fields, 7));
  out.altitude = IntegerOf(Field(fields, 8));
  out.altitudeKind = IntegerOf(Field(fields, 9));
  return 1;
}

void ReadTextRouteFile(const char* path, RouteRecord& route) {
  FILE* f = path != nullptr ? host_fopen(path, "r") : nullptr;
  if (f == nullptr) return;
  bool headerTaken = false;
  char line[kLineBytes];
  while (std::fgets(line, sizeof line, f) != nullptr) {
    const size_t length = std::strlen(line);
    // The rest of an over-long line is dropped, not read as a line of its own.
    if (length == sizeof line - 1 && line[length - 1] != '\n') {
      int c;
      while ((c = std::fgetc(f)) != EOF && c != '\n') {
      }
    }
    if (Tagged(line, 'w')) {
      RouteWaypointLine w;
      // Legs already on the route count towards the limit. Once it is reached, waypoint lines are
      // ignored but a header can still be taken. The fields in w are used only after a successful
      // parse.
      if (route.legCount < MAX_ROUTE_LEGS && ParseRouteWaypointLine(line + 2, w)) ApplyWaypoint(route, w);
    } else if (Tagged(line, 'h') && !headerTaken) {
      char origin[5], destination[5], dep[4], arr[4];
      if (ParseRouteHeaderLine(line + 2, origin, destination, dep, arr)) {
        // Set only by a header that parsed, so a faulty one leaves the place open for a later
        // line.
        headerTaken = true;
        std::snprintf(route.origin, sizeof route.origin, "%s", origin);
        std::snprintf(route.destination, sizeof route.destination, "%s", destination);
        // An empty designator leaves the route's runway as it was.
        if (dep[0] != '\0') std::snprintf(route.departureRunway, sizeof route.departureRunway, "RW%s", dep);
        if (arr[0] != '\0') std::snprintf(route.arrivalRunway, sizeof route.arrivalRunway, "RW%s", arr);
      }
    }
  }
  std::fclose(f);
}
