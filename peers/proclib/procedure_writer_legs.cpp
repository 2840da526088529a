/*
 * Turns the legs of a route into Leg elements, the inverse of what the reader and leg builder do.
 * LegsToWrite collects the legs from the linked list, and AppendLegElement writes one of them with
 * its procedure fields and constraints. Values equal to the reader's defaults are mostly left out,
 * so the tables and defaults here must stay in step with the reader's. The collected pointers
 * belong to the route, which must stay unchanged while they are in use.
 */
#include "peers/proclib/procedure_writer_legs.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/route_enums.h"

namespace proclib {
namespace {

// A list longer than this is not a route; the rewind gives up rather than loop.
constexpr int kLongestWalk = 4096;

struct Named {
  int32_t value;
  const char* name;
};

// The same words as the reader's table; a type added to one needs adding to the other, or it is
// lost on a save and reload.
constexpr Named kTypes[] = {
    {PROC_FIX_DME, "FixDme"},     {PROC_FIX_RADIAL, "FixRadial"},
    {PROC_INTERCEPT, "Intercept"}, {PROC_ALTITUDE, "Altitude"},
    {PROC_VECTORS, "Vectors"},     {PROC_RADIAL_DISTANCE_FIX, "RadialDistanceFix"},
    {PROC_DAR, "Dar"},
};

// Kinds the reader takes from the file; every other leg takes its part's kind.
constexpr Named kKinds[] = {
    {LEG_RUNWAY, "Runway"},         {LEG_PLACEHOLDER, "Placeholder"},
    {LEG_STAR_SECOND, "StarSecond"}, {LEG_SID_SECOND, "SidSecond"},
    {LEG_APPROACH_SECOND, "ApproachSecond"},
};

// ALT_AT has no row: no attribute is written and the reader falls back to ALT_AT.
constexpr Named kAltitudeKinds[] = {{ALT_ABOVE, "Above"}, {ALT_BELOW, "Below"}, {ALT_WINDOW, "Window"}};

// Null means the table has no word for the value, and callers then omit the attribute.
const char* NameOf(const Named* table, size_t size, int32_t value) {
  for (size_t i = 0; i < size; ++i)
    if (table[i].value == value) return table[i].name;
  return nullptr;
}

template <typename T>
std::string Number(T value) {
  char text[32];
  // to_chars ignores the locale, so the decimal sign is always a point, and gives the shortest
  // text that reads back to the same value: 0.1f becomes "0.1". 32 characters are enough for the
  // integers, floats and doubles passed here.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// Printable characters of the leg's name, at most 7 (the field may lack its terminator).
std::string LegName(const RouteLeg& leg) {
  std::string name;
  for (size_t i = 0; i < sizeof leg.name - 1 && leg.name[i] != '\0'; ++i) {
    const unsigned char c = static_cast<unsigned char>(leg.name[i]);
    if (c >= 0x20 && c < 0x7F) name += static_cast<char>(c);
  }
  return name;
}

// The finite checks matter for values such as NaN, which must not reach the file as text.
bool OnEarth(double lat, double lon) {
  return std::isfinite(lat) && std::isfinite(lon) && std::fabs(lat) <= 90.0 && std::fabs(lon) <= 180.0;
}

void SetNumber(pugi::xml_node node, const char* attribute, const std::string& text) {
  node.append_attribute(attribute).set_value(text.c_str());
}

void WriteConstraints(pugi::xml_node node, const RouteLeg& leg) {
  // Altitudes the FMC predicted are not constraints and are left out, as are values of 0 or less.
  if (!AltitudeIsPredicted(leg.constraintFlags) && leg.altitude > 0) {
    SetNumber(node, "Altitude", Number(leg.altitude));
    if (leg.altitudeKind == ALT_WINDOW) SetNumber(node, "AltitudeAbove", Number(leg.altitudeAbove));
    if (const char* kind = NameOf(kAltitudeKinds, std::size(kAltitudeKinds), leg.altitudeKind))
      node.append_attribute("AltitudeKind").set_value(kind);
  }
  if (!SpeedIsPredicted(leg.constraintFlags) && std::isfinite(leg.speed) && leg.speed > 0.0f)
    SetNumber(node, "Speed", Number(leg.speed));
}

void WriteProcedureFields(pugi::xml_node node, const RouteLeg& leg) {
  const char* type = NameOf(kTypes, std::size(kTypes), leg.procLegType);
  if (type != nullptr) node.append_attribute("Type").set_value(type);
  if (leg.procHeading != 0) node.append_attribute("Heading").set_value("1");
  // High half direction, low half fly-over: 0x20001 gives Turn="Right" and FlyOver="1", while a
  // direction other than 1 or 2 writes no Turn.
  const uint32_t direction = leg.procTurn >> 16;
  if (direction == 1 || direction == 2) node.append_attribute("Turn").set_value(direction == 1 ? "Left" : "Right");
  if ((leg.procTurn & 0xFFFFu) != 0) node.append_attribute("FlyOver").set_value("1");
  if (leg.procCourse != 0) SetNumber(node, "Course", Number(leg.procCourse));
  // The reference position only means something on a procedure leg; the reader
  // puts the leg's own position there when it is absent.
  const bool ownReference = leg.procLat == leg.lat && leg.procLon == leg.lon;
  if (type != nullptr && !ownReference && OnEarth(leg.procLat, leg.procLon)) {
    SetNumber(node, "RefLat", Number(leg.procLat));
    SetNumber(node, "RefLon", Number(leg.procLon));
  }
  if (std::isfinite(leg.procValue) && leg.procValue != 0.0f) SetNumber(node, "Value", Number(leg.procValue));
}

}  // namespace

std::vector<const RouteLeg*> LegsToWrite(const RouteRecord& route) {
  std::vector<const RouteLeg*> legs;
  const RouteLeg* leg = route.legs;
  // The route may point at any leg, and AppendLegs leaves it at the last, so walk back to the
  // first. A `prev` chain that runs in a circle ends after kLongestWalk steps.
  for (int steps = 0; leg != nullptr && leg->prev != nullptr && steps < kLongestWalk; ++steps) leg = leg->prev;
  for (int steps = 0; leg != nullptr && steps < kLongestWalk && legs.size() < MAX_ROUTE_LEGS; ++steps) {
    // Discontinuities are skipped and do not use up the MAX_ROUTE_LEGS allowance, though they do
    // count as steps.
    if (leg->discontinuity == 0) legs.push_back(leg);
    leg = leg->next;
  }
  return legs;
}

void AppendLegElement(pugi::xml_node parent, const RouteLeg& leg, pugi::xml_node before) {
  pugi::xml_node node = before ? parent.insert_child_before("Leg", before) : parent.append_child("Leg");
  node.append_attribute("Name").set_value(LegName(leg).c_str());
  // Other kinds write no attribute, so on reading the leg takes the kind of the part it is in.
  if (const char* kind = NameOf(kKinds, std::size(kKinds), leg.legKind)) node.append_attribute("Kind").set_value(kind);
  const bool onEarth = OnEarth(leg.lat, leg.lon);
  // One bad coordinate zeroes both, so the file does not pair a real latitude with an invented
  // longitude.
  SetNumber(node, "Lat", onEarth ? Number(leg.lat) : "0");
  SetNumber(node, "Lon", onEarth ? Number(leg.lon) : "0");
  WriteProcedureFields(node, leg);
  WriteConstraints(node, leg);
  // 0 is the reader's default, so leaving it out loses nothing.
  if (std::isfinite(leg.navFrequency) && leg.navFrequency != 0.0f)
    SetNumber(node, "Frequency", Number(leg.navFrequency));
}

}  // namespace proclib
