/*
 * Reads the forms of waypoint entry, fills a Waypoint from each and sets it into a route's leg
 * list. A form function resolves its places in the navigation database, works out the position and
 * calls Place, which chooses PlaceAtLine or PlaceAtEnd. The exported Insert, Append and RteTo
 * functions mostly just pick the form and the Mode. When a place has several matches no leg is
 * set: the counts stay in identMatches, the typed numbers in the state, and PLACE_SELECT goes back
 * to the caller. Along-track and runway legs skip Place and edit the list themselves.
 */
#include "fmcore/route/leg_entries/waypoint_placers.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/fmc/fixed_text.h"
#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_enums.h"
#include "common/geo/angle_units.h"
#include "common/geo/angle_wrap.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/navdb/database_queries.h"
#include "fmcore/nav/navdb/nav_database.h"
#include "fmcore/route/entry_parsing/entry_text.h"
#include "fmcore/route/leg_editing/leg_creation.h"
#include "fmcore/route/leg_editing/leg_queries.h"
#include "fmcore/route/leg_entries/model_variation.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/routes_of_state.h"

namespace {

constexpr float kAirportFrequency = 2000.0f;  // navFrequency of an airport leg
constexpr float kFixFrequency = 1000.0f;      // navFrequency of a fix leg

// kLine and kRteTo put the waypoint at the line's leg when there is one. kAppend goes to the end
// in every case. kRteTo also builds its legs with NewLeg and gives the discontinuity the kind set
// in the Waypoint.
enum class Mode { kLine, kAppend, kRteTo };

// What a placed leg receives.
struct Waypoint {
  char name[8] = {};
  double lat = 0.0, lon = 0.0;
  float frequency = 0.0f;
  int32_t kind = LEG_WAYPOINT;
  char refPlace[16] = {};
  float refBearing = 0.0f, refDistance = 0.0f;
  size_t nameChars = 5;       // compared for "the same waypoint"
  bool nameOnly = false;      // ident forms: the name alone decides
  int32_t sameResult = 0;     // result when the waypoint already stands there
  int32_t rteDiscoKind = 0;   // kind of the discontinuity behind it on RTE TO
  int32_t rteNewLegKind = 0;  // kind NewLeg makes on RTE TO
};

// The name may fill its field without a terminator, so the length is bounded by the field.
std::string Name(const RouteLeg& leg) { return std::string(leg.name, strnlen(leg.name, sizeof leg.name)); }

// Compares at most n characters. With n = 5, N47W122 and N47W123 are equal, because both begin
// with N47W1; lat/lon names therefore need 7.
bool NamesEqual(const char* a, const char* b, size_t n, bool ignoreCase) {
  for (size_t i = 0; i < n; ++i) {
    const char x = a[i], y = b[i];
    if (ignoreCase ? std::toupper(static_cast<unsigned char>(x)) != std::toupper(static_cast<unsigned char>(y))
                   : x != y)
      return false;
    // x and y are equal here, so both names end at this point and nothing behind the terminator is
    // read.
    if (x == '\0') return true;
  }
  return true;
}

// A discontinuity never matches, although PlaceAtLine gives it the name and position of the
// waypoint in front of it. Positions are compared exactly, so they agree only when copied or
// computed in the same way.
bool SameWaypoint(const RouteLeg* leg, const Waypoint& w, bool ignoreCase) {
  if (leg == nullptr || leg->discontinuity != 0) return false;
  if (!NamesEqual(leg->name, w.name, w.nameChars, ignoreCase)) return false;
  return w.nameOnly || (leg->lat == w.lat && leg->lon == w.lon);
}

// Writes what the calls that create a leg do not set for every form. A Waypoint without a
// reference place clears the leg's refPlace, since its own is all zeros.
void SetFields(RouteLeg& leg, const Waypoint& w) {
  leg.navFrequency = w.frequency;
  leg.legKind = w.kind;
  std::memcpy(leg.refPlace, w.refPlace, sizeof leg.refPlace);
  leg.refBearing = w.refBearing;
  leg.refDistance = w.refDistance;
}

// The cast drops the fraction: 123.9 degrees becomes 123.
int32_t WholeDegrees(float courseRad) { return static_cast<int32_t>(geo::kRouteEditAngles.ToDegrees(courseRad)); }

// Steps of a LEGS line or an RTE TO row with a TO leg.
int32_t PlaceAtLine(const PlacerParts& parts, RouteRecord& route, RouteLeg* lineLeg, const Waypoint& w, Mode mode,
                    bool searchBehindSameLeg) {
  // Looks for the waypoint in the leg before the line, then in the line's own leg, then in the
  // legs further on. A new leg is made only when none of them is the waypoint.
  const int32_t n = lineLeg->legNumber;
  // A new first leg starts without an intercept course. The branches below set one where a course
  // is known.
  if (n == 1) route.interceptCourse = COURSE_NONE;
  if (SameWaypoint(lineLeg->prev, w, true)) return w.sameResult;
  const bool lineIsSame = SameWaypoint(lineLeg, w, true);
  // The waypoint already stands on this line. On position 1, entering it again takes the present
  // course to the active leg as the intercept course.
  if (lineIsSame) {
    if (n == 1)
      route.interceptCourse = static_cast<int32_t>(geo::kRouteEditAngles.ToDegrees(parts.state.courseToActive));
    // Only a copied leg asks to search on, and only across a discontinuity: a second leg of the
    // same waypoint further on then closes the gap.
    const bool discoBehind = lineLeg->next != nullptr && lineLeg->next->discontinuity != 0;
    if (!(searchBehindSameLeg && discoBehind)) return w.sameResult;
  }
  for (RouteLeg* later = lineLeg->next; later != nullptr; later = later->next) {
    if (!SameWaypoint(later, w, true)) continue;
    // Read before the deletes, which remove this leg. A discontinuity has no course to hand on.
    const RouteLeg* before = later->prev;
    const int32_t course = before->discontinuity != 0 ? COURSE_NONE : WholeDegrees(before->course);
    // Closes up to the later leg. With A B C D and D entered on B's line, n is 2 and D is 4, so
    // two deletes at position 2 take B and C, and D moves up to 2. The position stays n because
    // the list closes up after each delete.
    for (int32_t k = later->legNumber - n; k > 0; --k) DeleteLeg(route, n);
    if (n == 1) route.interceptCourse = course;
    return PLACE_DONE;
  }
  // No second leg of the same waypoint was found, so the one on the line stays as it is.
  if (lineIsSame) return w.sameResult;
  RouteLeg* leg = nullptr;
  // NewLeg reports a lack of room by returning null, while the LEGS path tests for room first.
  // Both end in PLACE_NO_ROOM.
  if (mode == Mode::kRteTo) {
    leg = NewLeg(route, w.lat, w.lon, w.rteNewLegKind, w.name, n);
  } else if (RouteHasRoomFor(route, 1)) {
    leg = InsertLegBefore(route, w.lat, w.lon, w.frequency, w.name, static_cast<int16_t>(n));
  }
  if (leg == nullptr) return PLACE_NO_ROOM;
  SetFields(*leg, w);
  // The route from the new waypoint to the old line is not known, so a discontinuity goes between:
  // X entered on B's line turns A B into A, X, discontinuity, B. None is added in front of an
  // existing one. If there is no room for it, the waypoint still stands.
  if (leg->next != nullptr && leg->next->discontinuity == 0 && RouteHasRoomFor(route, 1)) {
    RouteLeg* disco = InsertLegBefore(route, w.lat, w.lon, w.frequency, w.name, static_cast<int16_t>(n + 1));
    if (disco != nullptr) {
      disco->discontinuity = 1;
      disco->legKind = mode == Mode::kRteTo ? w.rteDiscoKind : LEG_WAYPOINT;
    }
  }
  return PLACE_DONE;
}

// Compares only with the last leg, so a waypoint that occurs earlier in the route can be added
// again.
int32_t PlaceAtEnd(RouteRecord& route, const Waypoint& w, Mode mode) {
  RouteLeg* last = route.legs != nullptr ? FindLeg(route.legs, static_cast<int16_t>(route.legCount)) : nullptr;
  if (mode == Mode::kAppend) {
    // Appending is stricter than the other modes: case counts, and 7 characters are compared
    // unless the name alone decides. A repeat of the last leg adds nothing but still reports
    // PLACE_DONE.
    Waypoint exact = w;
    exact.nameChars = w.nameOnly ? 5 : 7;
    if (SameWaypoint(last, exact, false)) return PLACE_DONE;
    RouteLeg* leg = AppendLeg(route, w.lat, w.lon, w.frequency, w.name);
    if (leg == nullptr) return PLACE_NO_ROOM;
    SetFields(*leg, w);
    return PLACE_DONE;
  }
  if (SameWaypoint(last, w, true)) return w.sameResult;
  RouteLeg* leg = NewLeg(route, w.lat, w.lon, w.rteNewLegKind, w.name, route.legCount + 1);
  if (leg == nullptr) return PLACE_NO_ROOM;
  SetFields(*leg, w);
  return PLACE_DONE;
}

int32_t Place(const PlacerParts& parts, RouteRecord& route, RouteLeg* lineLeg, const Waypoint& w, Mode mode,
              bool searchBehindSameLeg = false) {
  if (mode != Mode::kAppend && lineLeg != nullptr)
    return PlaceAtLine(parts, route, lineLeg, w, mode, searchBehindSameLeg);
  return PlaceAtEnd(route, w, mode);
}

// ---- resolving places ------------------------------------------------------------

struct PlacePosition {
  double lat = 0.0, lon = 0.0;
  float frequency = 0.0f;
};

// The one match's position: the airport, else the single fix, else the navaid.
bool MatchedEntryPosition(const NavDatabase& db, const IdentMatchCounts& counts, const char* ident, PlacePosition* place) {
  if (counts.airportFound) {
    if (const AirportRunwayRecord* airport = FindAirport(db, ident)) {
      *place = {airport->lat, airport->lon, kAirportFrequency};
      return true;
    }
  }
  // Reached when there is no airport, or when its record could not be fetched. A lookup that comes
  // back null likewise falls through to the next kind.
  if (counts.fixCount == 1) {
    if (const NavFixRecord* fix = FindFix(db, ident)) {
      *place = {fix->lat, fix->lon, kFixFrequency};
      return true;
    }
  }
  if (const NavaidRecord* navaid = FindNavaid(db, ident)) {
    *place = {navaid->lat, navaid->lon, navaid->frequency};
    return true;
  }
  return false;
}

// A place and its bearing: "SEA090" or "SEA090.5".
struct PlaceBearing {
  std::string ident;
  double bearing = 0.0;
};

PlaceBearing SplitPlaceBearing(const std::string& part) {
  // SEA090.5 has a point second from the end, so its last 5 characters are the bearing; SEA090 has
  // none, so its last 3 are. Both leave SEA as the ident.
  const size_t chars = part.size() >= 5 && part[part.size() - 2] == '.' ? 5 : 3;
  PlaceBearing pb;
  // With nothing left for the ident, it stays empty and the bearing 0.
  if (part.size() <= chars) return pb;
  pb.ident = part.substr(0, part.size() - chars);
  pb.bearing = std::atof(part.c_str() + pb.ident.size());
  return pb;
}

// refPlace holds two names in halves of 8 bytes, each with up to 7 characters and a terminator.
// Without a second place the second half keeps its zeros.
void SetRefPlace(Waypoint& w, const std::string& first, const std::string& second = "") {
  std::snprintf(w.refPlace, 8, "%.7s", first.c_str());
  if (!second.empty()) std::snprintf(w.refPlace + 8, 8, "%.7s", second.c_str());
}

void GenerateName(Waypoint& w, const RouteRecord& route, const std::string& ident) {
  FormatGeneratedName(w.name, ident.c_str(), NextGeneratedNameNumber(ident.c_str(), route));
}

// The candidates are listed on SELECT DESIRED WAYPOINT (PLACE_SELECT: the
// entry handler shows that page).
int32_t HandOverToSelect(FmcStateRecord& state, int32_t purpose) {
  // The callers use 0 for an ident, 1 for a place, bearing and distance, and 2 to 4 for a pair of
  // bearings.
  state.selectPurpose = purpose;
  return PLACE_SELECT;
}

// Counts the place's matches in record `slot`: 1 with the place for a single
// match, 0 for several, -1 for none.
int32_t ResolvePlace(const PlacerParts& parts, const std::string& ident, int32_t slot, PlacePosition* place) {
  // Slot 0 is for a plain ident, 1 and 2 for the first and second place of the bearing forms. The
  // counts stay in the slot after the call.
  const int32_t total = CountIdentMatches(parts.navDb, ident.c_str(), &parts.identMatches[slot]);
  if (total == 0) return -1;
  if (total > 1) return 0;
  // A single match whose record cannot be fetched counts as none.
  return MatchedEntryPosition(parts.navDb, parts.identMatches[slot], ident.c_str(), place) ? 1 : -1;
}

// ---- the forms --------------------------------------------------------------------

int32_t PlaceIdent(const PlacerParts& parts, RouteRecord& route, RouteLeg* lineLeg, const char* name, Mode mode) {
  const std::string ident(EntryView(name));
  PlacePosition place;
  const int32_t found = ResolvePlace(parts, ident, 0, &place);
  if (found < 0) return PLACE_NOT_IN_DATABASE;
  if (found == 0) return HandOverToSelect(parts.state, 0);
  Waypoint w;
  std::snprintf(w.name, sizeof w.name, "%.7s", ident.c_str());
  w.lat = place.lat;
  w.lon = place.lon;
  w.frequency = place.frequency;
  // The name alone decides, so the entry closes up to a later leg of that name even if its
  // position differs.
  w.nameOnly = true;
  return Place(parts, route, lineLeg, w, mode);
}

// "N47W122" or "N4730.5W12218.3".
bool LatLonOf(const std::string& s, double* lat, double* lon) {
  // The length decides the form. N4730.5W12218.3 has 15 characters and gives 47 + 30.5 / 60 =
  // 47.508 and 122 + 18.3 / 60 = 122.305. Only the length is tested, so the entry has to be
  // classified as a lat/lon beforehand.
  if (s.size() == 7) {
    *lat = std::atoi(s.substr(1, 2).c_str());
    *lon = std::atoi(s.substr(4, 3).c_str());
  } else if (s.size() == 15) {
    *lat = std::atoi(s.substr(1, 2).c_str()) + std::atof(s.substr(3, 4).c_str()) / 60.0;
    *lon = std::atoi(s.substr(8, 3).c_str()) + std::atof(s.substr(11, 4).c_str()) / 60.0;
  } else {
    return false;
  }
  // The sign is applied to the finished sum, so that degrees and minutes count in the same
  // direction.
  if (s[0] == 'S') *lat = -*lat;
  // The east or west letter is at index 3 in the short form and 7 in the long one.
  const char east = s.size() == 7 ? s[3] : s[7];
  if (east == 'W') *lon = -*lon;
  return true;
}

int32_t PlaceLatLon(const PlacerParts& parts, RouteRecord& route, RouteLeg* lineLeg, const char* entry, Mode mode) {
  const std::string s(EntryView(entry));
  Waypoint w;
  if (!LatLonOf(s, &w.lat, &w.lon)) return PLACE_NOTHING;
  // The name keeps whole degrees: N4730.5W12218.3 becomes N47W122. Two points within one degree
  // share a name, and their positions tell them apart.
  std::snprintf(w.name, sizeof w.name, "%.3s%.4s", s.c_str(), s.c_str() + (s.size() == 7 ? 3 : 7));
  w.kind = LEG_LATLON;
  w.nameChars = 7;
  w.rteNewLegKind = w.rteDiscoKind = LEG_LATLON;
  return Place(parts, route, lineLeg, w, mode);
}

int32_t PlacePlaceBearingDistance(const PlacerParts& parts, RouteRecord& route, RouteLeg* lineLeg, const char* entry,
                                  Mode mode) {
  const std::string s(EntryView(entry));
  const size_t slash = s.find('/');
  if (slash == std::string::npos) return PLACE_NOTHING;
  const PlaceBearing pb = SplitPlaceBearing(s.substr(0, slash));
  const double distance = std::atof(s.c_str() + slash + 1);
  PlacePosition place;
  const int32_t found = ResolvePlace(parts, pb.ident, 1, &place);
  // A place held only as a navaid of an unknown type counts no match: nothing
  // to choose from, so it is refused like an unknown ident.
  if (found < 0) return PLACE_NOT_IN_DATABASE;
  if (found == 0) {
    // The typed numbers are kept for the time after the choice. The bearing is stored as typed,
    // because the variation depends on which place is chosen.
    parts.state.pendingDistance = static_cast<float>(distance);
    parts.state.pendingBearing1 = static_cast<float>(pb.bearing);
    return HandOverToSelect(parts.state, 1);
  }
  Waypoint w;
  // The typed bearing is magnetic, and east variation is added to make it true: 350 with 15 east
  // is 365, wrapped to 5.
  const double trueBearing = geo::Wrap0To360OrZero(pb.bearing + ModelVariationDeg(place.lat, place.lon));
  ProjectGreatCircle(place.lat, place.lon, distance, trueBearing, w.lat, w.lon);
  GenerateName(w, route, pb.ident);
  w.kind = LEG_PLACE_BEARING_DISTANCE;
  SetRefPlace(w, pb.ident);
  // The leg keeps the bearing as typed, not the true one used for the projection.
  w.refBearing = static_cast<float>(pb.bearing);
  w.refDistance = static_cast<float>(distance);
  // If the waypoint is already there, the LEGS handler gets PLACE_NOTHING and withdraws its
  // modification.
  w.sameResult = PLACE_NOTHING;
  w.rteNewLegKind = w.rteDiscoKind = LEG_PLACE_BEARING_DISTANCE;
  return Place(parts, route, lineLeg, w, mode);
}

int32_t PlacePlaceBearingPair(const PlacerParts& parts, RouteRecord& route, RouteLeg* lineLeg, const char* entry,
                              Mode mode) {
  const std::string s(EntryView(entry));
  const size_t slash = s.find('/');
  if (slash == std::string::npos) return PLACE_NOTHING;
  const PlaceBearing first = SplitPlaceBearing(s.substr(0, slash));
  const PlaceBearing second = SplitPlaceBearing(s.substr(slash + 1));
  PlacePosition p1, p2;
  // Both places are resolved before either result is tested, so both records are filled whichever
  // one needs a choice.
  const int32_t found1 = ResolvePlace(parts, first.ident, 1, &p1);
  const int32_t found2 = ResolvePlace(parts, second.ident, 2, &p2);
  // A place that counts no match leaves no position to choose: refused.
  if (found1 < 0 || found2 < 0) return PLACE_NOT_IN_DATABASE;
  FmcStateRecord& st = parts.state;
  if (found1 == 0 || found2 == 0) {
    st.pendingBearing1 = static_cast<float>(first.bearing);
    st.pendingBearing2 = static_cast<float>(second.bearing);
    // When only one place is ambiguous, the position of the other is already settled and is kept
    // for the crossing.
    if (found1 == 1 || found2 == 1) {
      const PlacePosition& single = found1 == 1 ? p1 : p2;
      st.pendingPlaceLat = single.lat;
      st.pendingPlaceLon = single.lon;
    }
    // 3 means the second place is to be chosen, 2 the first, 4 both.
    return HandOverToSelect(parts.state, found1 == 1 ? 3 : found2 == 1 ? 2 : 4);
  }
  // Each bearing takes the variation at its own place, which can differ between the two.
  const double c1 = geo::Wrap0To360OrZero(first.bearing + ModelVariationDeg(p1.lat, p1.lon));
  const double c2 = geo::Wrap0To360OrZero(second.bearing + ModelVariationDeg(p2.lat, p2.lon));
  Waypoint w;
  double distance = 0.0;
  // Courses that do not cross leave the route untouched.
  if (!IntersectCourses(p1.lat, p1.lon, p2.lat, p2.lon, c1, c2, w.lat, w.lon, distance)) return PLACE_NO_CROSSING;
  GenerateName(w, route, first.ident);
  w.kind = LEG_PLACE_BEARING_PLACE_BEARING;
  SetRefPlace(w, first.ident, second.ident);
  w.refBearing = static_cast<float>(first.bearing);
  w.refDistance = static_cast<float>(distance);
  w.sameResult = PLACE_NOTHING;
  w.rteNewLegKind = w.rteDiscoKind = LEG_PLACE_BEARING_PLACE_BEARING;
  // On RTE TO the intercept course is cleared for any row, while PlaceAtLine clears it only for
  // position 1.
  if (mode == Mode::kRteTo && lineLeg != nullptr) route.interceptCourse = COURSE_NONE;
  return Place(parts, route, lineLeg, w, mode);
}

int32_t PlaceCopied(const PlacerParts& parts, RouteRecord& route, RouteLeg* lineLeg, const CopiedLeg& c, Mode mode) {
  // A runway leg cannot be placed from a copy; the LEGS handler turns this result into a refusal.
  if (c.kind == LEG_RUNWAY) return PLACE_NOTHING;
  Waypoint w;
  std::memcpy(w.name, c.name, sizeof w.name);
  // All 8 bytes were copied, so the last is forced to a terminator and a name has at most 7
  // characters.
  w.name[7] = '\0';
  w.lat = c.lat;
  w.lon = c.lon;
  w.frequency = c.frequency;
  w.kind = c.kind;
  w.refBearing = c.bearing;
  w.refDistance = c.distance;
  w.nameChars = c.kind == LEG_LATLON ? 7 : 5;
  // The final true lets PlaceAtLine look past a discontinuity behind the same waypoint.
  return Place(parts, route, lineLeg, w, mode, true);
}

}  // namespace

// Other results pass through and leave next alone, so a second call on the same result does no
// harm.
int32_t NoteSelectPage(int32_t result, EntryResult& next) {
  if (result != PLACE_SELECT) return result;
  next = EntryResult::Show(PAGE_SELECT_WPT);
  return PLACE_NOTHING;
}

PlacerParts PlacerPartsOf(FmcModule& m) { return PlacerParts{m.fmcState, m.navDb, m.identMatches}; }

RunwayLegParts RunwayLegPartsOf(FmcModule& m) { return RunwayLegParts{m.fmcState, m.routes, m.navDb, m.navRadio}; }

// Copies the stored fields only. The waiting flags are left for the caller to clear once the leg
// is placed.
CopiedLeg CopiedLegOf(const FmcStateRecord& s) {
  CopiedLeg c{};
  fixedtext::Copy(c.name, fixedtext::View(s.copiedLegName));
  c.lat = s.copiedLegLat;
  c.lon = s.copiedLegLon;
  c.frequency = s.copiedLegFrequency;
  c.kind = s.copiedLegKind;
  c.bearing = s.copiedLegBearing;
  c.distance = s.copiedLegDistance;
  return c;
}

// The Insert functions take the leg of a LEGS line; a new waypoint goes in front of it.
int32_t InsertIdentWaypoint(const PlacerParts& parts, RouteRecord& r, RouteLeg* l, const char* name) {
  return PlaceIdent(parts, r, l, name, Mode::kLine);
}
int32_t InsertLatLonWaypoint(const PlacerParts& parts, RouteRecord& r, RouteLeg* l, const char* e) {
  return PlaceLatLon(parts, r, l, e, Mode::kLine);
}
int32_t InsertPlaceBearingDistance(const PlacerParts& parts, RouteRecord& r, RouteLeg* l, const char* e) {
  return PlacePlaceBearingDistance(parts, r, l, e, Mode::kLine);
}
int32_t InsertPlaceBearingPlaceBearing(const PlacerParts& parts, RouteRecord& r, RouteLeg* l, const char* e) {
  return PlacePlaceBearingPair(parts, r, l, e, Mode::kLine);
}
int32_t InsertCopiedLeg(const PlacerParts& parts, RouteRecord& r, RouteLeg* l, const CopiedLeg& c) {
  return PlaceCopied(parts, r, l, c, Mode::kLine);
}

// The Append functions pass no line leg and go to the end of the route.
int32_t AppendIdentWaypoint(const PlacerParts& parts, RouteRecord& r, const char* name) {
  return PlaceIdent(parts, r, nullptr, name, Mode::kAppend);
}
int32_t AppendLatLonWaypoint(const PlacerParts& parts, RouteRecord& r, const char* e) {
  return PlaceLatLon(parts, r, nullptr, e, Mode::kAppend);
}
int32_t AppendPlaceBearingDistance(const PlacerParts& parts, RouteRecord& r, const char* e) {
  return PlacePlaceBearingDistance(parts, r, nullptr, e, Mode::kAppend);
}
int32_t AppendPlaceBearingPlaceBearing(const PlacerParts& parts, RouteRecord& r, const char* e) {
  return PlacePlaceBearingPair(parts, r, nullptr, e, Mode::kAppend);
}
int32_t AppendCopiedLeg(const PlacerParts& parts, RouteRecord& r, const CopiedLeg& c) {
  return PlaceCopied(parts, r, nullptr, c, Mode::kAppend);
}

// The RteTo functions accept a null leg, which puts the waypoint at the end of the route.
int32_t RteToIdentWaypoint(const PlacerParts& parts, RouteRecord& r, RouteLeg* l, const char* name) {
  return PlaceIdent(parts, r, l, name, Mode::kRteTo);
}
int32_t RteToLatLonWaypoint(const PlacerParts& parts, RouteRecord& r, RouteLeg* l, const char* e) {
  return PlaceLatLon(parts, r, l, e, Mode::kRteTo);
}
int32_t RteToPlaceBearingDistance(const PlacerParts& parts, RouteRecord& r, RouteLeg* l, const char* e) {
  return PlacePlaceBearingDistance(parts, r, l, e, Mode::kRteTo);
}
int32_t RteToPlaceBearingPlaceBearing(const PlacerParts& parts, RouteRecord& r, RouteLeg* l, const char* e) {
  return PlacePlaceBearingPair(parts, r, l, e, Mode::kRteTo);
}
int32_t RteToCopiedLeg(const PlacerParts& parts, RouteRecord& r, RouteLeg* l, const CopiedLeg& c) {
  return PlaceCopied(parts, r, l, c, Mode::kRteTo);
}

// Places a point on the route's own track at a distance from the line's leg: ahead of it for a
// positive number, before it for a negative one. The point lies on the track, so no discontinuity
// is added and room for one leg is enough.
int32_t InsertAlongTrackWaypoint(RouteRecord& route, RouteLeg* lineLeg, const char* entry) {
  if (lineLeg == nullptr || !RouteHasRoomFor(route, 1)) return PLACE_NO_ROOM;
  const std::string s(EntryView(entry));
  const size_t slash = s.find('/');
  const double distance = std::atof(s.c_str() + slash + 1);
  const std::string ident = Name(*lineLeg);
  double course = 0.0;
  // A leg's course leads on to the next leg, so it serves directly for a point ahead.
  if (distance > 0.0) {
    course = geo::kRouteEditAngles.ToDegrees(lineLeg->course);
  } else if (lineLeg->legNumber == 1) {
    float d = 0.0f, c = 0.0f;
    DistanceAndCourse(lineLeg->lat, lineLeg->lon, route.fromLat, route.fromLon, d, c);
    course = geo::kRouteEditAngles.ToDegrees(c);
  } else {
    // The way back is the previous leg's course reversed: 350 + 180 = 530, wrapped to 170.
    course = geo::Wrap0To360OrZero(geo::kRouteEditAngles.ToDegrees(lineLeg->prev->course) + 180.0);
  }
  Waypoint w;
  // The sign has already chosen the course, so only the size of the distance is used. No variation
  // is added here.
  ProjectGreatCircle(lineLeg->lat, lineLeg->lon, std::fabs(distance), course, w.lat, w.lon);
  GenerateName(w, route, ident);
  w.kind = LEG_PLACE_BEARING_DISTANCE;
  SetRefPlace(w, ident);
  w.refBearing = static_cast<float>(course);
  w.refDistance = static_cast<float>(std::fabs(distance));
  // On leg 3, a point ahead becomes leg 4; a point before it becomes leg 3 and moves the old leg
  // back.
  const int32_t at = lineLeg->legNumber + (distance > 0.0 ? 1 : 0);
  // A position past the last leg has no leg to insert before, so it is appended.
  RouteLeg* leg = at > route.legCount ? AppendLeg(route, w.lat, w.lon, 0.0f, w.name)
                                      : InsertLegBefore(route, w.lat, w.lon, 0.0f, w.name, static_cast<int16_t>(at));
  if (leg == nullptr) return PLACE_NO_ROOM;
  SetFields(*leg, w);
  return PLACE_DONE;
}

bool RunwayAtDestination(const NavDatabase& navDb, const RouteRecord& route, const std::string& entry) {
  // Four or more characters are taken to begin with a two-letter prefix: RW16R gives 16R. Shorter
  // entries are the designator itself.
  const std::string designator = entry.size() >= 4 ? entry.substr(2) : entry;
  char destination[5] = {};
  fixedtext::Copy(destination, fixedtext::View(route.destination));
  return RunwayExists(navDb, destination, designator.c_str()) != 0;
}

// Returns 1 when the route was changed and 0 when the entry is refused. With a line leg it only
// closes up to a runway leg already in the route; without one, append must be set and a new leg
// goes to the end.
int32_t InsertRunwayLeg(const RunwayLegParts& parts, RouteRecord& route, RouteLeg* lineLeg, const char* entry,
                        int32_t noClosing, int32_t append) {
  const std::string s(EntryView(entry));
  if (lineLeg != nullptr) {
    if (noClosing || append) return 0;
    // Only closing up to the runway leg further on: a runway has no place in
    // front of another leg, so anything else is refused.
    Waypoint w;
    std::snprintf(w.name, sizeof w.name, "%.5s", s.c_str());
    w.nameOnly = true;
    for (RouteLeg* later = lineLeg->next; later != nullptr; later = later->next) {
      if (!SameWaypoint(later, w, true)) continue;
      const int32_t n = lineLeg->legNumber;
      // Same closing up as in PlaceAtLine: everything from the line to just before the runway is
      // removed.
      for (int32_t k = later->legNumber - n; k > 0; --k) DeleteLeg(route, n);
      return 1;
    }
    return 0;
  }
  // A route holds one runway leg at most, so a second is refused.
  if (HasRunwayLeg(route) || !append) return 0;
  const std::string designator = s.size() >= 4 ? s.substr(2) : s;
  char destination[5] = {};
  fixedtext::Copy(destination, fixedtext::View(route.destination));
  const AirportRunwayRecord runway = FindRunwayRecord(parts.navDb, destination, designator.c_str());
  // A record with length 0 is treated as no runway found.
  if (runway.runwayLength == 0) return 0;
  char name[8] = {};
  // 16R becomes RW16R, while a longer entry is kept as typed.
  if (s.size() <= 3) std::snprintf(name, sizeof name, "RW%.3s", s.c_str());
  else std::snprintf(name, sizeof name, "%.7s", s.c_str());
  RouteLeg* leg = AppendLeg(route, runway.lat, runway.lon, 0.0f, name);
  // Tested before the destination runway and the radio are written, so a full route leaves both as
  // they were.
  if (leg == nullptr) return 0;
  // Clears the low 16 flag bits and keeps the high 16; the runway's elevation then becomes the
  // leg's altitude.
  leg->constraintFlags &= 0xFFFF0000u;
  leg->altitude = runway.elevation;
  leg->legKind = LEG_RUNWAY;
  route.destRunway = runway;
  const int32_t state = parts.state.activeRouteState;
  // The route is compared by address with the numbered record the state points to, so the radio is
  // left alone for any other route.
  const bool active =
      RouteOfState(state) != 0 && &route == &parts.routes[RouteOfState(state) == 2 ? ROUTE_RTE2 : ROUTE_RTE1];
  NavRadioRecord& radio = parts.navRadio;
  // The radio is set only for a runway with an ILS, on the active route, and only if its tune
  // state is not 0.
  if (runway.ilsFrequency != 0.0f && active && radio.ilsTuneState != 0) {
    radio.ilsFrequency = runway.ilsFrequency;
    radio.ilsCourse = runway.ilsCourse;
    radio.ilsTuneState = 1;
    radio.ilsRoute = state;
  }
  return 1;
}
