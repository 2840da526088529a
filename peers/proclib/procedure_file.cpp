/*
 * Reads an airport's XML procedure file into plain records that own their strings, so nothing
 * refers to the XML document after the parse. ReadAirportProcedures checks the code, builds the
 * path and loads the bytes; ParseAirportProcedures walks the root's children and hands each to
 * ReadProcedure, which uses ReadLegs for the main legs, transitions and runway parts alike. Bad
 * numbers in a leg are replaced by defaults rather than failing the file.
 */
#include "peers/proclib/procedure_file.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <pugixml.hpp>

#include "common/fmc/route_enums.h"
#include "host/win/windows.h"

namespace proclib {
namespace {

// 4 MiB (4194304 bytes). A file of exactly this size is already refused.
constexpr size_t kLargestFile = 4u << 20;

struct TypeName {
  const char* name;
  int32_t type;
};
constexpr TypeName kTypes[] = {
    {"FixDme", PROC_FIX_DME},     {"FixRadial", PROC_FIX_RADIAL},
    {"Intercept", PROC_INTERCEPT}, {"Altitude", PROC_ALTITUDE},
    {"Vectors", PROC_VECTORS},     {"RadialDistanceFix", PROC_RADIAL_DISTANCE_FIX},
    {"Dar", PROC_DAR},
};

// A missing attribute arrives as "" and, like an unknown word, gives -1, which leaves the choice
// of kind to AppendLegs.
int32_t KindOf(const char* text) {
  if (std::strcmp(text, "Runway") == 0) return LEG_RUNWAY;
  if (std::strcmp(text, "Placeholder") == 0) return LEG_PLACEHOLDER;
  if (std::strcmp(text, "StarSecond") == 0) return LEG_STAR_SECOND;
  if (std::strcmp(text, "SidSecond") == 0) return LEG_SID_SECOND;
  if (std::strcmp(text, "ApproachSecond") == 0) return LEG_APPROACH_SECOND;
  return -1;
}

// Any other text, a missing attribute included, means ALT_AT; the writer relies on this and omits
// the attribute for that kind.
int16_t AltitudeKindOf(const char* text) {
  if (std::strcmp(text, "Above") == 0) return ALT_ABOVE;
  if (std::strcmp(text, "Below") == 0) return ALT_BELOW;
  if (std::strcmp(text, "Window") == 0) return ALT_WINDOW;
  return ALT_AT;
}

bool Finite(double v) { return std::isfinite(v); }

LegSpec ReadLeg(const pugi::xml_node& node) {
  LegSpec leg;
  leg.name = node.attribute("Name").as_string();
  leg.lat = node.attribute("Lat").as_double();
  leg.lon = node.attribute("Lon").as_double();
  // Latitude and longitude are checked separately, so a latitude of 95 becomes 0 while a good
  // longitude beside it is kept.
  if (!Finite(leg.lat) || std::fabs(leg.lat) > 90.0) leg.lat = 0.0;
  if (!Finite(leg.lon) || std::fabs(leg.lon) > 180.0) leg.lon = 0.0;
  leg.kind = KindOf(node.attribute("Kind").as_string());
  const char* type = node.attribute("Type").as_string();
  // An unknown or missing type matches no row and leaves procLegType at 0.
  for (const TypeName& t : kTypes)
    if (std::strcmp(type, t.name) == 0) leg.procLegType = t.type;
  leg.heading = node.attribute("Heading").as_bool() ? 1 : 0;
  const char* turn = node.attribute("Turn").as_string();
  const uint32_t direction = std::strcmp(turn, "Left") == 0 ? 1u : std::strcmp(turn, "Right") == 0 ? 2u : 0u;
  // The turn direction goes in the high 16 bits and the fly-over flag in the low ones: Left with
  // FlyOver gives 0x10001, Right without it 0x20000. The writer unpacks the same layout.
  leg.turn = (direction << 16) | (node.attribute("FlyOver").as_bool() ? 1u : 0u);
  leg.course = node.attribute("Course").as_int();
  // Both halves are needed. Without a complete, finite pair hasReference stays false and the leg
  // builder uses the leg's own position.
  if (node.attribute("RefLat") && node.attribute("RefLon")) {
    leg.hasReference = true;
    leg.refLat = node.attribute("RefLat").as_double();
    leg.refLon = node.attribute("RefLon").as_double();
    if (!Finite(leg.refLat) || !Finite(leg.refLon)) leg.hasReference = false;
  }
  leg.value = node.attribute("Value").as_float();
  if (!std::isfinite(leg.value)) leg.value = 0.0f;
  // The presence of the attribute makes the constraint, not its value: Altitude="0" still sets
  // hasAltitude.
  if (node.attribute("Altitude")) {
    leg.hasAltitude = true;
    leg.altitude = node.attribute("Altitude").as_int();
    leg.altitudeAbove = node.attribute("AltitudeAbove").as_int();
    leg.altitudeKind = AltitudeKindOf(node.attribute("AltitudeKind").as_string());
  }
  if (node.attribute("Speed")) {
    leg.hasSpeed = true;
    leg.speed = node.attribute("Speed").as_float();
    // A speed that is not finite drops the whole constraint, so the leg reads as having none
    // instead of a limit of 0.
    if (!std::isfinite(leg.speed)) leg.hasSpeed = false;
  }
  leg.frequency = node.attribute("Frequency").as_float();
  if (!std::isfinite(leg.frequency)) leg.frequency = 0.0f;
  return leg;
}

std::vector<LegSpec> ReadLegs(const pugi::xml_node& parent) {
  std::vector<LegSpec> legs;
  for (pugi::xml_node leg : parent.children("Leg")) legs.push_back(ReadLeg(leg));
  return legs;
}

Procedure ReadProcedure(const pugi::xml_node& node) {
  Procedure p;
  p.name = node.attribute("Name").as_string();
  if (node.attribute("Runways")) p.runways = node.attribute("Runways").as_string();
  // The child element is read second and so overrides the attribute. The default "All" stays when
  // neither is present.
  if (pugi::xml_node runways = node.child("Runways")) p.runways = runways.text().as_string();
  p.legs = ReadLegs(node);
  for (pugi::xml_node t : node.children("Transition"))
    p.transitions.push_back({t.attribute("Name").as_string(), ReadLegs(t)});
  for (pugi::xml_node r : node.children("RunwayPart"))
    p.runwayParts.push_back({r.attribute("Runway").as_string(), ReadLegs(r)});
  return p;
}

}  // namespace

// The limit of 5 lets strnlen tell four characters from more without reading further: "EDDFX"
// gives 5 and is refused.
bool IsValidIcao(const char* icao) {
  if (icao == nullptr || strnlen(icao, 5) != 4) return false;
  for (int i = 0; i < 4; ++i)
    if (!std::isalnum(static_cast<unsigned char>(icao[i]))) return false;
  return true;
}

bool ParseAirportProcedures(const std::string& bytes, AirportProcedures& out) {
  // Cleared first, so a failed parse cannot leave records from an earlier airport.
  out = AirportProcedures{};
  pugi::xml_document doc;
  if (!doc.load_buffer(bytes.data(), bytes.size())) return false;
  pugi::xml_node airport = doc.child("Airport");
  if (!airport) return false;
  for (pugi::xml_node n : airport.children("Sid")) out.sids.push_back(ReadProcedure(n));
  for (pugi::xml_node n : airport.children("Star")) out.stars.push_back(ReadProcedure(n));
  for (pugi::xml_node n : airport.children("Approach")) out.approaches.push_back(ReadProcedure(n));
  return true;
}

bool ReadAirportProcedures(const std::string& folder, const char* icao, AirportProcedures& out) {
  out = AirportProcedures{};
  // This check must come before the path is built: four letters or digits fit `file` and cannot
  // hold a separator or a dot.
  if (!IsValidIcao(icao)) return false;
  char file[8];
  for (int i = 0; i < 4; ++i) file[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(icao[i])));
  file[4] = '\0';
  // `folder` is joined as it stands, so it has to end with its separator.
  const std::string path = folder + file + ".xml";
  FILE* f = host_fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  std::string bytes;
  char chunk[4096];
  size_t got = 0;
  while (bytes.size() < kLargestFile && (got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, got);
  std::fclose(f);
  // Reaching the limit means the loop may have stopped early, and a cut file must not be parsed.
  if (bytes.size() >= kLargestFile) return false;
  return ParseAirportProcedures(bytes, out);
}

}  // namespace proclib
