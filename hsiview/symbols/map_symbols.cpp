/*
 * Draws navaids, airports and waypoints around the map position from arrays sorted by latitude.
 * Each draw function finds the first entry of the latitude band, walks on until an entry falls
 * outside it, and puts each one through tests of rising cost: longitude, distance, then visibility
 * on the canvas. What passes is placed by distance and magnetic bearing, then drawn with its
 * ident. A SymbolDrawer made for the one call carries the module, the canvas and the placement
 * through these steps. The two tuned stations are not taken from the arrays and are drawn last, in
 * green.
 */
#include "hsiview/symbols/map_symbols.h"

#include <cmath>
#include <cstring>
#include <string>

#include "common/fmc/fmc_state_record.h"
#include "common/fmc/route_record.h"
#include "common/geo/angle_units.h"
#include "common/geo/latitude_band.h"
#include "common/geo/longitude_window.h"
#include "common/systems/efis_settings.h"

// The search may land anywhere in the band, so the loop steps back to its start. With latitudes
// 49.0, 49.8, 50.0, 50.3, key 50 and tolerance 0.5, a hit on index 2 steps back to 1 and stops,
// because 49.0 is outside. Null or empty arrays give -1.
int FirstInLatitudeBand(const float* latitudes, int count, float key, double tolerance) {
  if (latitudes == nullptr || count <= 0) return -1;
  const long hit = FindLatitudeWithin(latitudes, static_cast<size_t>(count), sizeof(float), key,
                                      static_cast<float>(tolerance));
  if (hit < 0) return -1;
  int first = static_cast<int>(hit);
  while (first > 0 && CompareLatitudeBand(key, latitudes[first - 1], tolerance) == 0) --first;
  return first;
}

namespace {

// A symbol's outline given in design units from its place p, drawn closed or
// open. Hundreds are drawn a frame: the points stay on the stack.
template <size_t N>
void DrawOutline(gfx::Canvas& canvas, double s, gfx::Point p, const gfx::Pen& pen, const gfx::Point (&design)[N],
                 bool closed) {
  gfx::Point pts[N];
  // Design units are scaled first and moved second: at scale 2 the design point (3,-5) lands 6
  // pixels right of p and 10 above it.
  for (size_t i = 0; i < N; ++i) pts[i] = {p.x + design[i].x * s, p.y + design[i].y * s};
  if (closed) canvas.DrawPolygon(pen, pts);
  else canvas.Polyline(pen, pts);
}

}  // namespace

void DrawNavaidSymbol(EhsiModule& m, gfx::Canvas& canvas, gfx::Point p, int kind, const gfx::Pen& pen) {
  const double s = m.layout.s;
  if (kind == NAVAID_KIND_VOR) {
    DrawOutline(canvas, s, p, pen, {{-3, -5}, {3, -5}, {6, 0}, {3, 5}, {-3, 5}, {-6, 0}}, true);
    return;
  }
  // Any kind other than a plain VOR gets this outline, unknown ones included, so callers filter
  // the kind before they call.
  DrawOutline(canvas, s, p, pen,
              {{-2, -4}, {2, -4}, {6, -7}, {9, -3}, {5, 0}, {2.5, 4}, {2.5, 9}, {-2.5, 9}, {-2.5, 4}, {-5, 0}, {-9, -3},
               {-6, -7}, {-2, -4}},
              true);
  // The three lines cut the outer lobes off the outline, which leaves the six-sided body visible
  // in the middle.
  if (kind == NAVAID_KIND_VOR_DME) {
    DrawOutline(canvas, s, p, pen, {{2, -4}, {5, 0}}, false);
    DrawOutline(canvas, s, p, pen, {{2.5, 4}, {-2.5, 4}}, false);
    DrawOutline(canvas, s, p, pen, {{-5, 0}, {-2, -4}}, false);
  }
}

namespace {

constexpr gfx::TextOptions kSymbolTopLeft{gfx::HAlign::kLeft, gfx::VAnchor::kTop, std::nullopt};
// How far each symbol's outline reaches from its place, in design units.
constexpr double kNavaidHalf = 9, kCircleHalf = 4, kWaypointHalf = 4;

// The distance is in the unit of the map range, the bearing in radians, as Place uses them.
struct Candidate {
  float distance = 0, bearing = 0;
};

// The ident of one fixed-size entry, never read past its size.
std::string Ident(const char* entries, int index, int stride) {
  // An entry may fill its whole stride without a terminator, hence the bounded length. Without an
  // ident array the symbol gets an empty label.
  if (entries == nullptr) return {};
  const char* at = entries + static_cast<size_t>(index) * stride;
  return std::string(at, strnlen(at, static_cast<size_t>(stride)));
}

// Holds references to the module, canvas, variation source and placement, so it must not outlive
// the draw call that made it. The start point and the longitude window are worked out once in the
// constructor, since the scan uses them for every entry.
class SymbolDrawer {
 public:
  SymbolDrawer(EhsiModule& m, gfx::Canvas& c, VariationSource& v, const SymbolPlacement& at)
      : m_(m), c_(c), v_(v), at_(at), from_(m.in.frameLat, m.in.frameLon),
        longitudes_(LongitudeWindowAt(2.0 * m.in.latTolerance, m.in.frameLat)) {}

  Candidate Measure(double lat, double lon) {
    Candidate k;
    DistanceAndMagneticBearing(v_, from_, lat, lon, &k.distance, &k.bearing);
    return k;
  }
  // Within the window of longitudes worth measuring: 2 T at the equator, wider
  // towards the poles and across the antimeridian.
  bool InLongitudeWindow(double lon) const {
    return WithinLongitudes(m_.in.frameLon, lon, longitudes_);
  }
  // Modes below plan show symbols out to 0.9 of the range, the others out to 0.45: at range 80
  // that is 72 or 36.
  bool PassesDistance(float d) const {
    const double range = m_.in.range;
    return d <= 0.45 * range || (d <= 0.9 * range && m_.in.effectiveMode < EFIS_MODE_PLAN);
  }
  gfx::Point Place(const Candidate& k) const {
    const double up = m_.in.effectiveMode == EFIS_MODE_PLAN ? 0.0 : at_.upAngle;
    // The extra 90 degrees turns a compass angle into a screen angle, where 0 points right and y
    // grows downwards. With up 0, bearing 0 becomes -90 and lies straight above the centre, and
    // bearing 90 lies to the right. Plan mode ignores the heading and keeps bearing 0 at the top.
    const double a = geo::kAircraftAngles.ToRadians(up + 90.0);
    const double f = k.distance / m_.in.range;
    return {at_.centreX + at_.radiusX * f * std::cos(k.bearing - a), at_.centreY + at_.radiusY * f * std::sin(k.bearing - a)};
  }
  gfx::Point LabelAt(gfx::Point p) const { return {p.x + 6 * m_.layout.s, p.y + 4 * m_.layout.s}; }
  void Label(gfx::Point p, const std::string& ident, const gfx::Brush& brush) {
    c_.DrawText(ident, LabelAt(p), m_.paint.smallFont, brush.argb, kSymbolTopLeft);
  }
  // The symbol (within half design units of p every way) or its label of at
  // most identChars may show: the rest (those beyond the map) are not made.
  bool MayShow(gfx::Point p, double half, const gfx::Pen& pen, int identChars) {
    // The box must cover the whole symbol, or one at the map's edge would vanish while part of it
    // should still show. The label is tested separately because it sits to the right and can reach
    // in when the symbol does not.
    const double h = half * m_.layout.s;
    return c_.MayShow({p.x - h, p.y - h, 2 * h, 2 * h}, &pen) ||
           c_.MayShowText(LabelAt(p), m_.paint.smallFont, kSymbolTopLeft, 1, identChars);
  }
  template <size_t N>
  void Outline(gfx::Point p, const gfx::Pen& pen, const gfx::Point (&design)[N], bool closed) {
    DrawOutline(c_, m_.layout.s, p, pen, design, closed);
  }
  void Navaid(gfx::Point p, int kind, const gfx::Pen& pen) { DrawNavaidSymbol(m_, c_, p, kind, pen); }
  void Circle(gfx::Point p, const gfx::Pen& pen) {
    // The radius matches kCircleHalf, the reach DrawAirports gives to MayShow; change them
    // together.
    const double r = 4 * m_.layout.s;
    c_.DrawEllipse(pen, {p.x - r, p.y - r, 2 * r, 2 * r});
  }

  EhsiModule& m_;
  gfx::Canvas& c_;
  VariationSource& v_;
  const SymbolPlacement& at_;
  GreatCircleFrom from_;  // the map position, every place measured from it
  double longitudes_;  // the window's half width at the map's latitude, for the whole scan
};

// Walks the band of an array from its first entry while entries stay within it.
template <typename Visit>
bool ForEachInBand(const EhsiModule& m, const float* lat, int count, Visit visit) {
  const float key = static_cast<float>(m.in.frameLat);
  const int first = FirstInLatitudeBand(lat, count, key, m.in.latTolerance);
  if (first < 0) return false;
  // The walk ends at the first entry outside the band, which is right only while the array
  // ascends. A return inside visit skips one entry and does not end the walk.
  for (int i = first; i < count && CompareLatitudeBand(key, lat[i], m.in.latTolerance) == 0; ++i) visit(i);
  return true;
}

// Both texts need at least n characters, so a two-letter ident never matches with n 3. Characters
// after the first n are ignored.
bool SameFirst(const std::string& a, const char* b, size_t bSize, size_t n) {
  const std::string other(b, strnlen(b, bSize));
  return a.size() >= n && other.size() >= n && a.compare(0, n, other, 0, n) == 0;
}

}  // namespace

void DrawNavaids(EhsiModule& m, gfx::Canvas& canvas, VariationSource& variation, const SymbolPlacement& at) {
  const NavDatabaseArrays& nav = m.in.nav;
  if (nav.navaidCount <= 0 || nav.navaidLat == nullptr || nav.navaidLon == nullptr) return;
  SymbolDrawer d(m, canvas, variation, at);
  const NearbyNavaid* tuned = m.systems->nearbyNavaids;
  const EhsiPaintSet& p = m.paint;
  if (m.in.mapOptions & MAP_OPTION_STA) {
    const bool found = ForEachInBand(m, nav.navaidLat, nav.navaidCount, [&](int i) {
      // Without a kind array every entry counts as kind 0 and is skipped.
      const int kind = nav.navaidKind ? nav.navaidKind[i] : 0;
      if (kind == 0 || !d.InLongitudeWindow(nav.navaidLon[i])) return;
      const char cls = nav.navaidClass ? nav.navaidClass[i] : 0;
      // Above range 40 only class H stations stay, which thins out the map.
      if (cls != 'H' && m.in.range > 40) return;
      const Candidate k = d.Measure(nav.navaidLat[i], nav.navaidLon[i]);
      if (!d.PassesDistance(k.distance)) return;
      const gfx::Point pos = d.Place(k);
      // Visibility is tested with the longest possible ident, so no string is built for a station
      // that cannot show.
      if (!d.MayShow(pos, kNavaidHalf, p.skyBluePen, NAVAID_IDENT_STRIDE)) return;
      const std::string ident = Ident(nav.navaidIdent, i, NAVAID_IDENT_STRIDE);
      // A station on a receiver is drawn once, in green, below.
      if (SameFirst(ident, tuned[0].ident, sizeof tuned[0].ident, 3) ||
          SameFirst(ident, tuned[1].ident, sizeof tuned[1].ident, 3))
        return;
      if (kind < NAVAID_KIND_DME || kind > NAVAID_KIND_VOR_DME) return;
      d.Navaid(pos, kind, p.skyBluePen);
      d.Label(pos, ident, p.skyBlueBrush);
    });
    if (!found) return;
  }
  // Tuned stations are drawn whether or not the station option is set, and out to 0.9 of the range
  // in every mode. The class and longitude tests do not apply to them.
  for (int r = 0; r < 2; ++r) {
    const NearbyNavaid& station = tuned[r];
    if (station.kind == 0) continue;
    const Candidate k = d.Measure(station.latitude, station.longitude);
    if (!(k.distance <= 0.9 * m.in.range)) continue;
    if (station.kind < NAVAID_KIND_DME || station.kind > NAVAID_KIND_ILS_DME) continue;
    const gfx::Point pos = d.Place(k);
    // An ILS/DME has no shape of its own and borrows the DME outline.
    d.Navaid(pos, station.kind == NAVAID_KIND_ILS_DME ? NAVAID_KIND_DME : station.kind, p.greenPen);
    d.Label(pos, std::string(station.ident, strnlen(station.ident, sizeof station.ident)), p.greenBrush);
  }
}

void DrawAirports(EhsiModule& m, gfx::Canvas& canvas, VariationSource& variation, const SymbolPlacement& at) {
  const NavDatabaseArrays& nav = m.in.nav;
  if (nav.airportCount <= 0 || nav.airportLat == nullptr || nav.airportLon == nullptr) return;
  SymbolDrawer d(m, canvas, variation, at);
  const RouteRecord* active = nullptr;
  // States 1 and 2 select the two routes and 3 or more the backup. Any other state leaves no
  // route, and then no airport is held back.
  const int32_t state = m.in.activeRouteState;
  if (state == 1) active = m.in.rte1;
  else if (state == 2) active = m.in.rte2;
  else if (state >= 3) active = m.in.modBackup;
  ForEachInBand(m, nav.airportLat, nav.airportCount, [&](int i) {
    if (!d.InLongitudeWindow(nav.airportLon[i])) return;
    const Candidate k = d.Measure(nav.airportLat[i], nav.airportLon[i]);
    if (!d.PassesDistance(k.distance)) return;
    const gfx::Point pos = d.Place(k);
    if (!d.MayShow(pos, kCircleHalf, m.paint.skyBluePen, AIRPORT_IDENT_STRIDE)) return;
    const std::string ident = Ident(nav.airportIdent, i, AIRPORT_IDENT_STRIDE);
    if (active != nullptr) {
      // The active route's origin and destination are left out of the background symbols. An empty
      // field is skipped, and four characters must agree.
      if (active->origin[0] != 0 && SameFirst(ident, active->origin, sizeof active->origin, 4)) return;
      if (active->destination[0] != 0 && SameFirst(ident, active->destination, sizeof active->destination, 4)) return;
    }
    d.Circle(pos, m.paint.skyBluePen);
    d.Label(pos, ident, m.paint.skyBlueBrush);
  });
}

void DrawWaypoints(EhsiModule& m, gfx::Canvas& canvas, VariationSource& variation, const SymbolPlacement& at) {
  const NavDatabaseArrays& nav = m.in.nav;
  if (nav.waypointCount <= 0 || nav.waypointLat == nullptr || nav.waypointLon == nullptr) return;
  SymbolDrawer d(m, canvas, variation, at);
  ForEachInBand(m, nav.waypointLat, nav.waypointCount, [&](int i) {
    if (!d.InLongitudeWindow(nav.waypointLon[i])) return;
    const Candidate k = d.Measure(nav.waypointLat[i], nav.waypointLon[i]);
    if (!d.PassesDistance(k.distance)) return;
    const gfx::Point pos = d.Place(k);
    if (!d.MayShow(pos, kWaypointHalf, m.paint.skyBluePen, WAYPOINT_IDENT_STRIDE)) return;
    // The apex points up because y grows downwards; the corners reach at most 4 units, which is
    // what kWaypointHalf promises to MayShow.
    d.Outline(pos, m.paint.skyBluePen, {{0, -4}, {4, 2}, {-4, 2}}, true);
    d.Label(pos, Ident(nav.waypointIdent, i, WAYPOINT_IDENT_STRIDE), m.paint.skyBlueBrush);
  });
}
