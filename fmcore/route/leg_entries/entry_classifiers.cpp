/*
 * Finds out which form a typed waypoint has and reports it as a code. The waypoint and fix
 * classifiers try the forms in turn and take the first that fits, so the order of the tests
 * decides whenever a text could pass as two forms. Both write 0 when nothing fits, whereas
 * ClassifyAlongTrackEntry leaves *code alone on a refusal.
 */
#include "fmcore/route/leg_entries/entry_classifiers.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "fmcore/nav/geodesy.h"
#include "fmcore/route/entry_parsing/entry_checks.h"
#include "fmcore/route/entry_parsing/entry_text.h"
#include "fmcore/route/entry_parsing/position_entries.h"
#include "fmcore/route/leg_entries/dot_leg_entries.h"

int32_t ClassifyDotEntry(const char* entry) {
  const std::string_view s = EntryView(entry);
  // This also turns away a text without any slash, since find then returns npos.
  if (s.find('/') != 4) return WPT_ENTRY_NONE;
  const std::string_view tag = s.substr(0, 4);
  if (tag == ".DMI" && IsDmiEntry(entry)) return WPT_ENTRY_DMI;
  if (tag == ".VRI" && IsInterceptEntry(entry)) return WPT_ENTRY_VRI;
  if (tag == ".VEC" && IsVectorsEntry(entry)) return WPT_ENTRY_VEC;
  if (tag == ".INT" && IsInterceptEntry(entry)) return WPT_ENTRY_INT;
  if (tag == ".CHA" && IsCourseToAltitudeEntry(entry)) return WPT_ENTRY_CHA;
  if (tag == ".DAR" && IsDarEntry(entry)) return WPT_ENTRY_DAR;
  if (tag == ".WPT" && IsWptEntry(entry)) return WPT_ENTRY_WPT;
  return WPT_ENTRY_NONE;
}

int32_t ClassifyWaypointEntry(const NavDatabase& db, const char* entry, int32_t* code, const RouteRecord& route) {
  // Without a destination a runway text is not refused here but goes on to the tests below.
  if (IsRunwayEntry(entry) && route.destination[0] != '\0') *code = WPT_ENTRY_RUNWAY;
  else if (IsIdentEntry(entry)) *code = WPT_ENTRY_IDENT;
  else if (IsLatLonEntry(entry)) *code = WPT_ENTRY_LATLON;
  else if (IsPlaceBearingDistance(db, entry)) *code = WPT_ENTRY_PLACE_BEARING_DISTANCE;
  else if (IsPlaceBearingPair(db, entry)) *code = WPT_ENTRY_PLACE_BEARING_PAIR;
  else *code = ClassifyDotEntry(entry);
  return *code != WPT_ENTRY_NONE ? 1 : 0;
}

int32_t ClassifyFixEntry(const NavDatabase& db, const char* entry, int32_t* code) {
  if (IsIdentEntry(entry)) *code = WPT_ENTRY_IDENT;
  else if (IsLatLonEntry(entry)) *code = WPT_ENTRY_LATLON;
  else if (IsPlaceBearingDistance(db, entry)) *code = WPT_ENTRY_PLACE_BEARING_DISTANCE;
  else if (IsPlaceBearingPair(db, entry)) *code = WPT_ENTRY_PLACE_BEARING_PAIR;
  else *code = WPT_ENTRY_NONE;
  return *code != WPT_ENTRY_NONE ? 1 : 0;
}

int32_t ClassifyAlongTrackEntry(const char* entry, const RouteLeg& lineLeg, int32_t* code, const RouteRecord& route) {
  const std::string s(EntryView(entry));
  const size_t slash = s.find('/');
  if (slash == std::string::npos) return 0;
  const std::string name(lineLeg.name, strnlen(lineLeg.name, sizeof lineLeg.name));
  const std::string distanceText = s.substr(slash + 1);
  // The ident must equal the whole name of the leg on the keyed line; the same ident elsewhere in
  // the route does not count.
  if (s.substr(0, slash) != name || !IsAlongTrackDistance(distanceText.c_str())) return 0;
  const double distance = std::atof(distanceText.c_str());
  if (distance > 0.0) {
    // A leg's distance runs to the leg after it. With 20 there, 19.9 is taken and 20 refused, as
    // the point would fall on the next leg. The negated comparison also refuses a distance that is
    // not a number.
    if (!(distance < lineLeg.distance) || lineLeg.next == nullptr || lineLeg.next->discontinuity != 0) return 0;
  } else if (lineLeg.legNumber == 1) {
    // A zero has no direction on leg 1: there is no leg before it to lie on.
    if (distance == 0.0) return 0;
    // The track before leg 1 starts at the route's FROM point, so its length is computed here
    // rather than read from a leg.
    if (!(std::fabs(distance) < GreatCircleDistance(route.fromLat, route.fromLon, lineLeg.lat, lineLeg.lon))) return 0;
  } else {
    const RouteLeg* before = lineLeg.prev;
    // The stretch before this leg is stored with the previous one: if that holds 12, then -5
    // passes and -12 does not.
    if (before == nullptr || before->discontinuity != 0 || !(std::fabs(distance) < before->distance)) return 0;
  }
  *code = WPT_ENTRY_ALONG_TRACK;
  return 1;
}
