/*
 * Renders a leg as entry text in a bounded local buffer, with the leg kind deciding which fields
 * are used.
 */
#include "fmcore/route/leg_editing/leg_scratchpad_text.h"

#include <cstdio>
#include <string_view>

#include "common/fmc/fixed_text.h"
#include "common/fmc/route_enums.h"
#include "fmcore/route/entry_parsing/position_text.h"
#include "fmcore/route/rte_via_to/airway_splices.h"

std::string LegScratchpadText(const RouteLeg& leg) {
  char text[64] = {};
  if (leg.legKind == LEG_LATLON || IsAirwayCrossing(leg)) {
    char latDeg[8], latMin[8], lonDeg[8], lonMin[8];
    FormatLatitude(latDeg, latMin, leg.lat, sizeof latDeg, sizeof latMin);
    FormatLongitude(lonDeg, lonMin, leg.lon, sizeof lonDeg, sizeof lonMin);
    // The precisions cut the latitude degrees to three characters and the longitude degrees to
    // four; the minutes are padded to at least four.
    std::snprintf(text, sizeof text, "%3.3s%4s%4.4s%4s", latDeg, latMin, lonDeg, lonMin);
  } else if (leg.legKind == LEG_PLACE_BEARING_DISTANCE || leg.legKind == LEG_PLACE_BEARING_PLACE_BEARING) {
    // The place is read within its field and up to its first blank: a record
    // loaded from a file need not be terminated.
    const std::string_view field = fixedtext::View(leg.refPlace);
    // Without a blank, find gives npos and substr keeps the whole field.
    const std::string place(field.substr(0, field.find(' ')));
    // Zero padding to five characters gives three whole digits: SEA with 45 and 7.5 becomes
    // SEA045.0/007.5.
    std::snprintf(text, sizeof text, "%s%05.1f/%05.1f", place.c_str(), static_cast<double>(leg.refBearing),
                  static_cast<double>(leg.refDistance));
  } else {
    fixedtext::Copy(text, fixedtext::View(leg.name), sizeof leg.name - 1);
  }
  return text;
}
